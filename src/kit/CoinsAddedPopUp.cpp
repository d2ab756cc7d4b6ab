/*
 * Shows a coin reward and lets the player earn more by watching another video. Awake registers the
 * instance, hides the object and claims the back key; Open then shows it, fills the labels and
 * restarts both animations. WatchVideoClick hands AdManager a callback that pays through
 * CallbacksController::AddCoins and closes the pop-up again.
 */
#include "kit/CoinsAddedPopUp.h"

#include "kit/CallbacksController.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/BackKeyClaims.h"

namespace overhill {

void CoinsAddedPopUp::Visit(Fields& f) {
  f("PopUp", PopUp)("CloseBtn", CloseBtn)("Desc", Desc)("RewardDesc", RewardDesc);
  f.Method("Close", this, &CoinsAddedPopUp::Close);
  f.Method("WatchVideoClick", this, &CoinsAddedPopUp::WatchVideoClick);
}

void CoinsAddedPopUp::Awake() {
  instance = this;
  gameObject()->SetActive(false);
  // The claim's callbacks capture this, so OnDestroy has to withdraw it before the object is gone.
  BackKeyClaims::Add(
      {this, [this] { return gameObject()->activeInHierarchy(); }, [this] { Close(); }});
}

void CoinsAddedPopUp::OnDestroy() {
  BackKeyClaims::Withdraw(this);
  if (instance.get() == this) instance.reset();
}

const char* CoinsAddedPopUp::ThankYouText(AdManager::RewardDescType rewardType) {
  using D = AdManager::RewardDescType;
  switch (rewardType) {
    case D::WelcomeGift: return nullptr;
    case D::WatchVideo: return "Thank you for Watching!";
    case D::Sharing: return "Thank you for Sharing!";
    case D::Rating: return "Thank you for Rating!";
    case D::Notification:
    case D::Other: return "";
  }
  return "";
}

void CoinsAddedPopUp::Open(int Coins, AdManager::RewardDescType rewardType) {
  gameObject()->SetActive(true);
  if (Desc) {
    // An empty string, unlike null, is written: it blanks a line left by an earlier Open.
    if (const char* line = ThankYouText(rewardType)) Desc->text = line;
  }
  if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(Coins) + " Coins";
  // Real time throughout: a reward may arrive on a paused page.
  if (GameObject* panel = PopUp.get()) {
    // From() runs from the given value to the current one, so a slide still under way is killed
    // and the resting position restored first. Otherwise a panel reopened at y = 400 would settle
    // there instead of at 0.
    Tween::Kill(panel);
    panel->transform().SetLocalPosition({0, 0, 0});
    Tween::MoveLocalY(panel, 1000, 0.4f).From().SetEase(Ease::Spring).SetRealtime();
  }
  if (GameObject* close = CloseBtn.get()) {
    Tween::Kill(close);
    close->transform().SetLocalScale({1, 1, 1});
    // With the delay of 2.5 s and a growth of 0.5 s, the button reaches full size 3 s after
    // opening.
    Tween::Scale(close, {0, 0, 1}, 0.5f).From().SetDelay(2.5f).SetEase(Ease::Spring).SetRealtime();
  }
}

void CoinsAddedPopUp::Close() { gameObject()->SetActive(false); }

void CoinsAddedPopUp::WatchVideoClick() {
  AdManager* manager = AdManager::instance.get();
  if (!manager) return;
  // The callback captures nothing and looks both instances up again, since either may have gone by
  // the time the video ends. Without a manager the amount is 0.
  manager->ShowRewardVideoWithCallback(
      [](bool rewarded) {
        if (!rewarded) return;
        AdManager* m = AdManager::instance.get();
        const int coins = m ? m->RewardToWatchAnotherVideo : 0;
        CallbacksController::AddCoins(coins, AdManager::RewardDescType::WatchVideo,
                                      AdManager::RewardType::WatchVideoAgain);
        if (m) m->ShowToast(std::to_string(coins) + " coins added successfully");
        if (CoinsAddedPopUp* popUp = instance.get()) popUp->Close();
        if (m) m->ShowToast(std::to_string(coins) + " Coins added successfully");
      },
      Ref<Component>(this));
}

void CoinsAddedPopUp::ResetStatics() { instance.reset(); }

}  // namespace overhill
