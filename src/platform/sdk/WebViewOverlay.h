#pragma once
// The plugin's more-games and exit web pages, drawn over the game: the page's address, a close
// control, an "open in browser" control (through the platform's checked opener), a link to one
// of the makers' games, and on the exit page a quit control.
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace overhill {

class WebViewOverlay : public Behaviour {
  OVERHILL_COMPONENT(WebViewOverlay)
 public:
  Ref<GameObject> Panel;
  Ref<Text> Heading;
  Ref<Text> Address;
  Ref<GameObject> QuitBtn;
  Ref<GameObject> GameBtn;

  void Visit(Fields& f) override;
  void Update() override;
  void Close();
  void OpenInBrowser();
  void Quit();
  void OpenGame();
};

}  // namespace overhill
