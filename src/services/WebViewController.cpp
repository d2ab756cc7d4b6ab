/*
 * Carries calls between the game and the Android web-view plugin. Outgoing calls go through
 * WebViewActivity::CallStatic; incoming ones reach the receiver set in Awake, which picks a method
 * by name. The two flags remember which page is up, and BackPressedAction and ovalahideWebView
 * clear them as pages close. The page links come from AdManager and are empty texts without one.
 */
#include "services/WebViewController.h"

#include <regex>

#include "kit/AdManager.h"
#include "kit/KitServicesLink.h"
#include "platform/sdk/WebViewActivity.h"

namespace overhill {
namespace {

std::string ExitLink() { return AdManager::instance ? AdManager::instance->ExitLink : ""; }
std::string MgLink() { return AdManager::instance ? AdManager::instance->MgLink : ""; }

}  // namespace

void WebViewController::Visit(Fields& f) {
  f("showWebView", showWebView)("showExitView", showExitView);
  f.Method("ShowMoreGames", this, &WebViewController::ShowMoreGames);
  f.Method("BackPressedAction", this, &WebViewController::BackPressedAction);
}

void WebViewController::Awake() {
  instance = this;
  // The hook looks up the static instance at call time and captures nothing, so it does no harm
  // once the component is gone.
  KitServicesLink::loadDummyUrls = [] {
    if (instance) instance->LoadDummyUrls();
  };
  // The plugin calls back by method name, each with one text.
  WebViewActivity::receiver = [](const std::string& method, const std::string& arg) {
    // A method name that matches none of the three below is ignored without a log line.
    WebViewController* c = instance.get();
    if (!c) return;
    if (method == "OpenLink") c->OpenLink(arg);
    else if (method == "ExitApp") c->ExitApp(arg);
    else if (method == "ovalahideWebView") c->ovalahideWebView(arg);
  };
}

void WebViewController::OnDestroy() {
  // If a newer component has taken over, the hooks are its own by now and must stay set.
  if (instance.get() != this) return;
  instance.reset();
  KitServicesLink::loadDummyUrls = nullptr;
  WebViewActivity::receiver = nullptr;
}

void WebViewController::Start() { WebViewActivity::CallStatic("SetToastObj", {}); }

void WebViewController::LoadDummyUrls() {
  WebViewActivity::CallStatic("LoadDummyExitView", {ExitLink()});
  WebViewActivity::CallStatic("LoadDummyMoreGamesView", {MgLink()});
}

void WebViewController::ShowToastMsg(const std::string& msg) {
  Log::Infof("----------- callToShowToastMsg");
  WebViewActivity::CallStatic("ShowToastMessage", {msg});
}

void WebViewController::ShowMoreGames() {
  showWebView = true;
  WebViewActivity::CallStatic("showMoreGamesView", {MgLink(), Application::identifier()});
}

// An open page is hidden first; with none open, the key brings up the exit page. So one press
// shows the exit page and the next one hides it.
bool WebViewController::BackPressedAction() {
  if (showWebView) {
    WebViewActivity::CallStatic("hideWebView", {});
    showWebView = false;
    return true;
  }
  if (showExitView) {
    WebViewActivity::CallStatic("hideWebView", {});
    showExitView = false;
    return true;
  }
  // A failed call shows nothing: the flag stays clear and the caller may answer the key itself.
  if (!WebViewActivity::CallStatic("showExitView", {ExitLink(), Application::identifier()}))
    return false;
  showExitView = true;
  return true;
}

bool WebViewController::IsPackageName(const std::string& text) {
  static const std::regex form("[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+");
  // The whole text must match, with at least one dot: "com.example.game" passes, while "game",
  // "com.2game" and "com.example&x" do not. The length is tested first, so the pattern is not run
  // on longer texts.
  return text.size() <= 255 && std::regex_match(text, form);
}

void WebViewController::OpenLink(const std::string& str) {
  Log::Infof("---------- OpenLink={}", str);
  // The text comes from the plugin and is joined straight into the store link, so it has to be a
  // bare package name.
  if (!IsPackageName(str)) {
    Log::Warningf("---------- OpenLink: '{}' is not a package name; nothing opens", str);
    return;
  }
  Application::OpenURL("market://details?id=" + str);
}

void WebViewController::ExitApp(const std::string&) {
  Log::Infof("----------ExitApp---");
  Application::Quit();
}

void WebViewController::ovalahideWebView(const std::string&) {
  Log::Infof("---------- ovalahideWebView");
  // The text is not read, so nothing tells which page closed; both flags are cleared. A flag left
  // set would make the next back press hide a page that is already gone.
  showWebView = false;
  showExitView = false;
}

// The hooks stay assigned, but both find no instance and do nothing.
void WebViewController::ResetStatics() { instance.reset(); }

}  // namespace overhill
