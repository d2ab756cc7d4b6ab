/*
 * Acts out plugin calls by method name on shared static state: the page shown, the two prepared
 * addresses and the list of calls. State changes at once, while pause notices and callbacks go to
 * the game through SdkEventQueue. The page controls do nothing unless a fitting page is shown, and
 * they answer through receiver.
 */
#include "platform/sdk/WebViewActivity.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/sdk/DeviceToast.h"
#include "platform/sdk/SdkEventQueue.h"

namespace overhill {
namespace {

WebViewActivity::Page shown;
std::string preparedExit;
std::string preparedMoreGames;
std::vector<std::string> calls;

// A handle on the class for one call; released however the call ends.
class ClassHandle {
 public:
  ClassHandle() { ++open; }
  ~ClassHandle() { --open; }
  static inline int open = 0;
};

std::string Arg(const std::vector<std::string>& args, std::size_t i) {
  // A missing argument reads as empty text, so a call with too few arguments never indexes past
  // the end.
  return i < args.size() ? args[i] : std::string{};
}

// The plugin's pages are an activity of their own: the game hears a pause while one shows
// and a resume once none does, as behind an advert.
void ShowPage(const WebViewActivity::Page& page) {
  const bool was = shown.kind != WebViewActivity::PageKind::None;
  shown = page;
  const bool is = shown.kind != WebViewActivity::PageKind::None;
  // Only a step between no page and some page is told: replacing the more-games page with the exit
  // page, or hiding when nothing shows, posts nothing.
  if (was != is) SdkEventQueue::Post(0, [is] { Application::NotifyPause(is); });
}

void SendBack(const std::string& method, const std::string& arg) {
  // The texts are captured by copy because the event may outlive the caller's strings. The
  // receiver is looked up when the event runs, so a callback still queued when ResetStatics clears
  // it is dropped.
  SdkEventQueue::Post(0, [method, arg] {
    if (WebViewActivity::receiver) WebViewActivity::receiver(method, arg);
  });
}

}  // namespace

bool WebViewActivity::CallStatic(const std::string& method, const std::vector<std::string>& args) {
  ClassHandle handle;
  // Recorded before any check, so Calls also lists calls that fail and names the class does not
  // have.
  calls.push_back(method);
  if (Settings::GetString("sdk.plugin.calls", "ok") != "ok") {
    Log::Warningf("plugin: {}.{} failed: the class is not available", kClassName, method);
    return false;
  }
  // Accepted without effect; the empty branch keeps it from being reported as an unknown method.
  if (method == "SetToastObj") {
  } else if (method == "ShowToastMessage") {
    DeviceToast::Show(Arg(args, 0));
  } else if (method == "LoadDummyExitView") {
    preparedExit = Arg(args, 0);
  } else if (method == "LoadDummyMoreGamesView") {
    preparedMoreGames = Arg(args, 0);
  } else if (method == "showMoreGamesView") {
    ShowPage({PageKind::MoreGames, Arg(args, 0), Arg(args, 1)});
  } else if (method == "showExitView") {
    ShowPage({PageKind::Exit, Arg(args, 0), Arg(args, 1)});
  } else if (method == "hideWebView") {
    ShowPage({});
  } else if (method == "FBShare") {
    Log::Infof("plugin: sharing a link to Facebook");
    DeviceToast::Show("Shared to Facebook");
  } else if (method == "shareIt") {
    Log::Infof("plugin: share sheet for reward kind {}", Arg(args, 0));
    DeviceToast::Show("Shared");
  } else {
    Log::Warningf("plugin: {} has no method {}", kClassName, method);
    return false;
  }
  Log::Infof("plugin: {}", method);
  return true;
}

const WebViewActivity::Page& WebViewActivity::Shown() { return shown; }
const std::string& WebViewActivity::PreparedExitUrl() { return preparedExit; }
const std::string& WebViewActivity::PreparedMoreGamesUrl() { return preparedMoreGames; }

void WebViewActivity::Close() {
  if (shown.kind == PageKind::None) return;
  // Hiding comes first, so the resume notice is posted before the callback. The game's own
  // "hideWebView" call hides the page without any callback.
  ShowPage({});
  SendBack("ovalahideWebView", "closed");
}

void WebViewActivity::ChooseQuit() {
  if (shown.kind != PageKind::Exit) return;
  // The page stays up; only the callback goes out.
  SendBack("ExitApp", "quit");
}

void WebViewActivity::ChooseGame(const std::string& packageName) {
  if (shown.kind == PageKind::None) return;
  SendBack("OpenLink", packageName);
}

const std::vector<std::string>& WebViewActivity::Calls() { return calls; }

void WebViewActivity::ResetStatics() {
  receiver = nullptr;
  shown = {};
  preparedExit.clear();
  preparedMoreGames.clear();
  calls.clear();
}

}  // namespace overhill
