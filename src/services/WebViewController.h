#pragma once
// The bridge to the makers' Android plugin: toasts, the more-games and exit web pages, and the
// plugin's callbacks (a game chosen on a page, quit chosen on the exit page, a page the plugin
// closed itself). The exit prompt reads the two flags to route the back key.
#include <string>

#include "platform/engine/Engine.h"

namespace overhill {

class WebViewController : public Behaviour {
  OVERHILL_COMPONENT(WebViewController)
 public:
  bool showWebView = false;   // the more-games page is showing
  bool showExitView = false;  // the exit page is showing
  static inline Ref<WebViewController> instance;

  void Visit(Fields& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadDummyUrls();
  void ShowToastMsg(const std::string& msg);
  void ShowMoreGames();
  // Whether the plugin took the key (a failed plugin call leaves it to the game's own prompt).
  bool BackPressedAction();
  // ---- the plugin's callbacks ----
  void OpenLink(const std::string& str);
  void ExitApp(const std::string& str);
  void ovalahideWebView(const std::string& str);

  // A package identifier: dot-separated names of letters, digits and underscores, each
  // starting with a letter.
  static bool IsPackageName(const std::string& text);
  static void ResetStatics();
};

}  // namespace overhill
