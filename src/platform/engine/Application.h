#pragma once
// The application as the game sees it: quitting, full screen, the package identifier,
// reachability, opening addresses, and pause notices when the window loses focus.
#include <functional>
#include <string>
#include <string_view>

namespace overhill {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1,
                                 ReachableViaLocalAreaNetwork = 2 };

class Application {
 public:
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();

  static bool isFullScreen();
  static void SetFullScreen(bool on);
  // The front end follows the flag through this hook.
  static inline std::function<void(bool)> onFullScreenChanged;

  // From the settings' "packageIdentifier".
  static std::string identifier();
  static NetworkReachability internetReachability();
  static void SetOffline(bool offline);
  static bool isHeadless();
  static void SetHeadless(bool headless);

  // Only http, https and market addresses (scheme in any case, printable characters, at most
  // 2,048) reach the opener; others are refused with a log line. Returns whether it was handed on.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  // The desktop opener; by default xdg-open through posix_spawn with an argument vector.
  // Headless runs and tests replace it.
  static inline std::function<bool(const std::string&)> urlOpener;
  static bool SpawnDesktopOpener(const std::string& url);

  // Tells every active behaviour (OnApplicationPause) that the application paused or resumed.
  static void NotifyPause(bool paused);

  static void ResetStatics();
};

}  // namespace overhill
