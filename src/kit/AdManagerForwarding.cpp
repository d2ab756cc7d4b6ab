// AdManager's calls into the components around it: the games service, the plugin bridge, the
// social panel, the rate and share pages, the menu advert and the more-games strip. Each one
// goes on only when that component is in the run.
#include "kit/AdManager.h"
#include "kit/LCMoreGames.h"
#include "kit/MenuAdPage.h"
#include "platform/sdk/DeviceToast.h"

namespace overhill {

namespace {
void Missing(const char* what) { Log::Infof("AdManager: no {} in this run", what); }
}  // namespace

void AdManager::CheckAutoSignIn() { Missing("games service"); }
void AdManager::SubmitScore(int) { Missing("games service"); }
void AdManager::ShowLeaderBoards() { Missing("games service"); }
void AdManager::ShowAchievements() { Missing("games service"); }
void AdManager::UnlockAchievements(int) { Missing("games service"); }
void AdManager::ShowMoreGames() { Missing("web view"); }
void AdManager::ShowSocialBtns() { Missing("social panel"); }
void AdManager::HideSocialBtns() { Missing("social panel"); }
void AdManager::ShowLCMoreGames() {
  if (LCMoreGames* strip = LCMoreGames::instance.get())
    strip->Open();
  else
    Missing("more-games strip");
}
void AdManager::HideLCMoreGames() {
  if (LCMoreGames* strip = LCMoreGames::instance.get()) strip->Close();
}
void AdManager::ShowRatePopUp() { Missing("rate page"); }
void AdManager::ShowSharePopUp() { Missing("share page"); }
void AdManager::OpenMenuAdPage() {
  if (MenuAdPage* page = MenuAdPage::instance.get())
    page->Open();
  else
    Missing("menu advert page");
}
void AdManager::CallPlugin(const char* method, const std::string&) {
  Log::Infof("AdManager: the plugin call {} has no plugin in this run", method);
}

}  // namespace overhill
