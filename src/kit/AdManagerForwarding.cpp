// AdManager's calls into the components around it: the games service, the plugin bridge, the
// social panel, the rate and share pages, the menu advert and the more-games strip. Each one
// goes on only when that component is in the run.
#include "kit/AdManager.h"
#include "kit/LCMoreGames.h"
#include "kit/MenuAdPage.h"
#include "platform/sdk/DeviceToast.h"
#include "platform/sdk/WebViewActivity.h"
#include "services/PlayServicesController.h"
#include "services/RatePage.h"
#include "services/SharePage.h"
#include "services/SocialBtnsController.h"
#include "services/WebViewController.h"

namespace overhill {

namespace {
// The text fills the gap in "no ... in this run", so pass a bare noun phrase.
void Missing(const char* what) { Log::Infof("AdManager: no {} in this run", what); }
}  // namespace

// Unlike the other forwards this one has a substitute, so the message is shown with or without the
// controller.
void AdManager::ShowToast(const std::string& msg) {
  if (WebViewController* web = WebViewController::instance.get())
    web->ShowToastMsg(msg);
  else
    DeviceToast::Show(msg);  // the plugin's toast, without its controller in the run
}

void AdManager::CheckAutoSignIn() {
  if (auto* games = PlayServicesController::instance.get()) games->CheckAutoSignIn();
  else Missing("games service");
}
// RunActions calls this only for scores above zero; a direct caller gets no such filter, and the
// score goes on as given.
void AdManager::SubmitScore(int score) {
  if (auto* games = PlayServicesController::instance.get()) games->SubmitScoreToLB(score);
  else Missing("games service");
}
void AdManager::ShowLeaderBoards() {
  if (auto* games = PlayServicesController::instance.get()) games->ShowLeaderBoards();
  else Missing("games service");
}
void AdManager::ShowAchievements() {
  if (auto* games = PlayServicesController::instance.get()) games->ShowAchievements();
  else Missing("games service");
}
void AdManager::UnlockAchievements(int LvlNo) {
  if (auto* games = PlayServicesController::instance.get()) games->Check_UnlockAchievement(LvlNo);
  else Missing("games service");
}
void AdManager::ShowMoreGames() {
  if (auto* web = WebViewController::instance.get()) web->ShowMoreGames();
  else Missing("web view");
}
void AdManager::ShowSocialBtns() {
  if (auto* social = SocialBtnsController::instance.get()) social->Open();
  else Missing("social panel");
}
// Silent when the panel is absent, because there is then nothing to close; HideLCMoreGames does
// the same.
void AdManager::HideSocialBtns() {
  if (auto* social = SocialBtnsController::instance.get()) social->Close();
}
void AdManager::ShowLCMoreGames() {
  if (LCMoreGames* strip = LCMoreGames::instance.get())
    strip->Open();
  else
    Missing("more-games strip");
}
void AdManager::HideLCMoreGames() {
  if (LCMoreGames* strip = LCMoreGames::instance.get()) strip->Close();
}
// Usually runs PopUpDelayTime after the level ended. The page is looked up now and not when
// scheduled, so one that has gone in the meantime costs only a log line.
void AdManager::ShowRatePopUp() {
  if (auto* page = RatePage::instance.get()) page->Open();
  else Missing("rate page");
}
void AdManager::ShowSharePopUp() {
  if (auto* page = SharePage::instance.get()) page->Open();
  else Missing("share page");
}
// OnSceneLoaded sets IsMenuAdOpened after this returns, even if no page was found, so the advert
// is not tried again on the next menu.
void AdManager::OpenMenuAdPage() {
  if (MenuAdPage* page = MenuAdPage::instance.get())
    page->Open();
  else
    Missing("menu advert page");
}
// A static call that needs no component, hence no instance check. The method name is plain text
// the compiler cannot verify, so it must match the plugin's exactly.
void AdManager::CallPlugin(const char* method, const std::string& argument) {
  WebViewActivity::CallStatic(method, {argument});
}

}  // namespace overhill
