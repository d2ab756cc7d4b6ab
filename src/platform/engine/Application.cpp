/*
 * Keeps the application's flags in one state object and reaches the platform through two
 * replaceable hooks. Quit merely records a request and an exit code for others to poll. OpenURL
 * checks an address first, then gives it to urlOpener if one is set and otherwise to the
 * platform's own opener. ResetStatics puts both the flags and the hooks back to their defaults.
 */
#include "Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "Behaviour.h"
#include "Log.h"
#include "Settings.h"
#include "World.h"

extern char** environ;

namespace overhill {
namespace {

struct AppState {
  bool quit = false;
  int code = 0;
  bool fullScreen = false;
  bool offline = false;
  bool headless = false;
};

// Built on the first call, so it can be used even while other statics are still being initialised.
AppState& S() {
  static AppState s;
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

void Application::Quit(int exitCode) {
  S().quit = true;
  S().code = exitCode;
}
bool Application::quitRequested() { return S().quit; }
int Application::exitCode() { return S().code; }

bool Application::isFullScreen() { return S().fullScreen; }
void Application::SetFullScreen(bool on) {
  // The flag changes before the hook runs, so a hook that sets the same value again returns here
  // instead of recursing.
  if (S().fullScreen == on) return;
  S().fullScreen = on;
  if (onFullScreenChanged) onFullScreenChanged(on);
}

std::string Application::identifier() { return Settings::GetString("packageIdentifier"); }

NetworkReachability Application::internetReachability() {
  return S().offline ? NetworkReachability::NotReachable
                     : NetworkReachability::ReachableViaLocalAreaNetwork;
}
void Application::SetOffline(bool offline) { S().offline = offline; }
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }

bool Application::IsOpenableUrl(std::string_view url) {
  // Length is counted in bytes: 2048 passes, 2049 does not. The loop below then refuses spaces,
  // control characters and all non-ASCII bytes, so such characters must arrive percent-encoded.
  if (url.empty() || url.size() > 2048) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) return false;
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
         StartsWithNoCase(url, "market://");
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warningf("OpenURL refused an address that is not http, https or market ({} characters)",
                  url.size());
    return false;
  }
  std::string u(url);
  if (urlOpener) return urlOpener(u);
  return SpawnDesktopOpener(u);
}

#ifdef __EMSCRIPTEN__
EM_JS(int, OpenInNewTab, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});

// In the browser the page opens it in a new tab. A store address goes as the store's web
// address, which a phone hands to its store app and any other browser shows as a page.
bool Application::SpawnDesktopOpener(const std::string& url) {
  // These 20 characters are cut off whatever their case, so the id after them is carried over
  // unchanged. Market addresses of another form are opened as they are.
  const std::string market = "market://details?id=";
  std::string address = url;
  if (StartsWithNoCase(url, market))
    address = "https://play.google.com/store/apps/details?id=" + url.substr(market.size());
  OpenInNewTab(address.c_str());
  return true;
}
#else
bool Application::SpawnDesktopOpener(const std::string& url) {
  std::string program = "xdg-open";
  // The address travels as a single argument with no shell in between, so characters such as & or
  // ; in it are not interpreted. The null pointer ends the vector.
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    Log::Warning("OpenURL: no desktop opener (xdg-open) could be started");
    return false;
  }
  // The opener forks its own handler and exits; reap it so it leaves no zombie.
  int status = 0;
  waitpid(pid, &status, 0);
  // The exit status is not examined: true means the opener was started, even if it then ended with
  // an error.
  return true;
}
#endif

void Application::NotifyPause(bool paused) {
  auto behaviours = World::Get().SortedBehaviours();
  for (Behaviour* b : behaviours)
    if (b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Application::ResetStatics() {
  S() = AppState{};
  onFullScreenChanged = nullptr;
  urlOpener = nullptr;
}

}  // namespace overhill
