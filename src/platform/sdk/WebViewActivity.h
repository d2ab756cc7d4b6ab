#pragma once
// The makers' Android plugin class com.zarvo.webviewhandler.WebViewActivity, simulated: its
// static methods (toasts, the more-games and exit web pages, sharing) and the three callbacks
// it sends back by method name (OpenLink, ExitApp, ovalahideWebView). The pages are drawn by an
// overlay that reads Page(); its controls call Close, ChooseQuit and ChooseGame. The setting
// "sdk.plugin.calls" = "fail" makes every call fail (a missing plugin, an old one).
#include <functional>
#include <string>
#include <vector>

namespace overhill {

class WebViewActivity {
 public:
  static constexpr const char* kClassName = "com.zarvo.webviewhandler.WebViewActivity";

  // One static call on the class, by method name; false (with a log line) when it failed.
  static bool CallStatic(const std::string& method, const std::vector<std::string>& args);
  // Where the plugin sends its callbacks: method name and its one text argument.
  static inline std::function<void(const std::string& method, const std::string& arg)> receiver;

  enum class PageKind { None, MoreGames, Exit };
  struct Page {
    PageKind kind = PageKind::None;
    std::string url;
    std::string packageName;  // the game's own, passed with the page
  };
  static const Page& Shown();
  // Prepared ahead by LoadDummyExitView and LoadDummyMoreGamesView.
  static const std::string& PreparedExitUrl();
  static const std::string& PreparedMoreGamesUrl();

  // ---- the page's own controls ----
  // The page's close control: the plugin hides it and tells the game.
  static void Close();
  // The exit page's quit control.
  static void ChooseQuit();
  // A game chosen on a page: its package name goes back through OpenLink.
  static void ChooseGame(const std::string& packageName);
  // The calls made since the last reset (tests, the log).
  static const std::vector<std::string>& Calls();

  static void ResetStatics();
};

}  // namespace overhill
