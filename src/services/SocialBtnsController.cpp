/*
 * Chooses which social follow button the panel shows and keeps the rotation in PlayerPrefs, so it
 * carries on across runs. Open refreshes the coin labels and then calls GetBtnDisplay, which shows
 * the first unused network from the stored index on. Each click handler passes its reward to
 * AdManager and calls GetBtnDisplay again. Indices run Facebook 0, YouTube 1, Twitter 2, Instagram
 * 3 throughout.
 */
#include "services/SocialBtnsController.h"

#include "kit/AdManager.h"
#include "kit/KitKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "services/ServiceKeys.h"

namespace overhill {
namespace {

// The order must match the buttons array in Button(); otherwise one network's used mark would hide
// another network's button.
const char* const kUsedKeys[4] = {KitKeys::FacebookUsed, KitKeys::YoutubeUsed,
                                  KitKeys::TwitterUsed, KitKeys::InstagramUsed};

}  // namespace

void SocialBtnsController::Visit(Fields& f) {
  f("Panel", Panel)("FacebookBtn", FacebookBtn)("YoutubeBtn", YoutubeBtn)("TwitterBtn", TwitterBtn)(
      "InstagramBtn", InstagramBtn)("FBCoinsTxt", FBCoinsTxt)("YoutubeCoinsTxt", YoutubeCoinsTxt)(
      "TwitterCoinsTxt", TwitterCoinsTxt)("InstagramCoinsTxt", InstagramCoinsTxt)(
      "FBRewardCoins", FBRewardCoins)("YoutubeRewardCoins", YoutubeRewardCoins)(
      "TwitterRewardCoins", TwitterRewardCoins)("InstagramRewardCoins", InstagramRewardCoins);
  f.Method("Open", this, &SocialBtnsController::Open);
  f.Method("Close", this, &SocialBtnsController::Close);
  f.Method("FacebookBtnClick", this, &SocialBtnsController::FacebookBtnClick);
  f.Method("YoutubeBtnClick", this, &SocialBtnsController::YoutubeBtnClick);
  f.Method("TwitterBtnClick", this, &SocialBtnsController::TwitterBtnClick);
  f.Method("InstagramBtnClick", this, &SocialBtnsController::InstagramBtnClick);
}

void SocialBtnsController::Awake() { instance = this; }

void SocialBtnsController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// Enabled again while the panel shows: the search runs again, as on opening.
void SocialBtnsController::OnEnable() {
  if (Panel && Panel->activeSelf()) Open();
}

GameObject* SocialBtnsController::Button(int index) const {
  const Ref<GameObject>* buttons[4] = {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn};
  // An index outside 0 to 3 gives null, as does a button that was not set, so callers test the
  // result.
  return (index >= 0 && index < 4) ? buttons[index]->get() : nullptr;
}

// Only the text "true" counts as used: anything else stored there still invites.
bool SocialBtnsController::Used(int index) {
  // The key table is read without a range check, so index must be 0 to 3. The stored type can be
  // 4, which is why GetBtnDisplay tests the range before calling this.
  return PlayerPrefs::GetString(kUsedKeys[index], "false") == "true";
}

// 0 to 4 (4 behaves as 0); anything else stored reads as 0.
int SocialBtnsController::StoredType() {
  const int t = PlayerPrefs::GetInt(ServiceKeys::ScocialBtnType, 0);
  return (t >= 0 && t <= 4) ? t : 0;
}

void SocialBtnsController::HideAll() {
  for (int i = 0; i < 4; ++i)
    if (GameObject* b = Button(i)) b->SetActive(false);
}

void SocialBtnsController::Open() {
  if (Panel) Panel->SetActive(true);
  const std::pair<Ref<Text>*, int> labels[4] = {{&FBCoinsTxt, FBRewardCoins},
                                                {&YoutubeCoinsTxt, YoutubeRewardCoins},
                                                {&TwitterCoinsTxt, TwitterRewardCoins},
                                                {&InstagramCoinsTxt, InstagramRewardCoins}};
  for (auto& [label, coins] : labels)
    if (*label) (*label)->text = std::to_string(coins);
  BtnType = StoredType();
  HideAll();
  GetBtnDisplay();
}

void SocialBtnsController::Close() {
  if (Panel) Panel->SetActive(false);
}

// Showing a button stores the index after it, so the next call starts with the next network. With
// 2 stored and Twitter and Instagram used, the first pass stores 3, the second wraps to 0, and the
// third shows Facebook if it is unused and stores 1. Five passes are needed when 4 is stored and
// only Instagram is left: 4, 0, 1, 2, 3.
void SocialBtnsController::GetBtnDisplay() {
  // At most five passes: every pass either shows a button or moves the index on, and a pass
  // over four used networks stops at once.
  for (int pass = 0; pass < 5; ++pass) {
    HideAll();
    IsFoundPossibility = false;
    // With every network used, the panel stays open without a button and IsFoundPossibility stays
    // false.
    if (Used(0) && Used(1) && Used(2) && Used(3)) return;
    BtnType = StoredType();
    if (BtnType >= 0 && BtnType <= 3 && !Used(BtnType)) {
      if (GameObject* b = Button(BtnType)) b->SetActive(true);
      IsFoundPossibility = true;
      PlayerPrefs::SetInt(ServiceKeys::ScocialBtnType, BtnType + 1);
      return;
    }
    // Both 3 and the past-the-end 4 wrap to 0 here.
    int next = BtnType + 1;
    if (next > 3) next = 0;
    PlayerPrefs::SetInt(ServiceKeys::ScocialBtnType, next);
  }
}

void SocialBtnsController::FacebookBtnClick() {
  if (AdManager* ads = AdManager::instance.get()) ads->FBLike(FBRewardCoins);
  // Runs whether or not an AdManager took the click, so the button moves on to the next unused
  // network, or stays on this one if it is the last left unused.
  GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager* ads = AdManager::instance.get()) ads->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
  if (AdManager* ads = AdManager::instance.get()) ads->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
  if (AdManager* ads = AdManager::instance.get()) ads->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::ResetStatics() { instance.reset(); }

}  // namespace overhill
