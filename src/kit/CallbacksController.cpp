/*
 * Credits coin rewards and turns the outcome of a rewarded video into one. VideoRewardCallback
 * reads the pending reward kind and amount from the AdManager instance and passes a coin reward to
 * AddCoins. AddCoins credits the store first, then opens the pop-up if one is registered.
 */
#include "kit/CallbacksController.h"

#include "kit/CoinsAddedPopUp.h"
#include "progress/StoreManager.h"

namespace overhill {

void CallbacksController::Awake() { instance = this; }

void CallbacksController::OnDestroy() {
  // An object that is no longer the registered one leaves the pointer alone, so a late destroy
  // cannot unregister its successor.
  if (instance.get() == this) instance.reset();
}

void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
  StoreManager::AddCoins(coins, true);
  // A WatchVideoAgain reward is paid from the pop-up's own callback, which closes it afterwards;
  // opening it here would restart its texts and animations.
  if (rewardType == AdManager::RewardType::WelcomeGift ||
      rewardType == AdManager::RewardType::WatchVideoAgain)
    return;
  if (CoinsAddedPopUp* popUp = CoinsAddedPopUp::instance.get()) popUp->Open(coins, rewardDescType);
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded) return;
  AdManager* manager = AdManager::instance.get();
  if (!manager) return;
  switch (manager->VideoRewardType) {
    case AdManager::RewardType::Resume:
      Log::Error("----- Resume Game play");
      break;
    case AdManager::RewardType::DoubleCoins:
      Log::Error("----- Give Double coins as reward");
      break;
    case AdManager::RewardType::Coins:
      Log::Errorf("----- Give {} coins as reward", manager->VideoRewardCoins);
      AddCoins(manager->VideoRewardCoins, AdManager::RewardDescType::WatchVideo,
               AdManager::RewardType::Coins);
      break;
    default:
      break;
  }
}

void CallbacksController::ResetStatics() { instance.reset(); }

}  // namespace overhill
