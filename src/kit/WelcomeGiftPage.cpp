/*
 * Shows the welcome gift, pays it and then lets the start-up go on. Open slides the panel in and
 * arms the claim button; claimBtnClick pays, disarms the button and calls Close. Close hides the
 * page and hands control to AdManager's LoadFirstScene, so closing without claiming moves on as
 * well.
 */
#include "kit/WelcomeGiftPage.h"

#include "kit/AdManager.h"
#include "kit/CallbacksController.h"
#include "platform/tween/Tween.h"

namespace overhill {

void WelcomeGiftPage::Visit(Fields& f) {
  f("PopUp", PopUp)("ClaimBtn", ClaimBtn)("Desc", Desc);
  f.Method("claimBtnClick", this, &WelcomeGiftPage::claimBtnClick);
  f.Method("Close", this, &WelcomeGiftPage::Close);
}

void WelcomeGiftPage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void WelcomeGiftPage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void WelcomeGiftPage::Open() {
  Log::Error("----------- welcomegift open");
  gameObject()->SetActive(true);
  // Claiming leaves the button off, so each opening has to arm it again.
  if (ClaimBtn) ClaimBtn->interactable = true;
  if (GameObject* panel = PopUp.get()) {
    panel->transform().SetLocalPosition({0, 0, 0});
    // Real time: the page must arrive even while the game's clock stands still.
    Tween::MoveLocalY(panel, 1000, 0.4f).From().SetEase(Ease::Spring).SetRealtime();
  }
}

void WelcomeGiftPage::claimBtnClick() {
  // A second touch before the page has gone must not pay twice.
  if (ClaimBtn && !ClaimBtn->interactable) return;
  const int gift = AdManager::instance ? AdManager::instance->WelcomeGiftReward : 0;
  CallbacksController::AddCoins(gift, AdManager::RewardDescType::WelcomeGift,
                                AdManager::RewardType::WelcomeGift);
  if (ClaimBtn) ClaimBtn->interactable = false;
  Close();
}

void WelcomeGiftPage::Close() {
  // A call on a page already hidden ends here, so one showing leads to one LoadFirstScene.
  if (!gameObject()->activeSelf()) return;
  // Hidden before the start-up goes on, so isShowing already answers false while LoadFirstScene
  // runs.
  gameObject()->SetActive(false);
  if (AdManager* m = AdManager::instance.get()) m->LoadFirstScene();
}

bool WelcomeGiftPage::isShowing() const { return gameObject()->activeInHierarchy(); }

void WelcomeGiftPage::ResetStatics() { instance.reset(); }

}  // namespace overhill
