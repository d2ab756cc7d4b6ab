#pragma once
// Every coin reward of the kit goes through AddCoins: it credits the wallet and, for most
// kinds of reward, opens the reward pop-up that thanks the player and states the amount.
// Rewarded videos that nobody waits for end in VideoRewardCallback.
#include "kit/AdManager.h"
#include "platform/engine/Engine.h"

namespace overhill {

class CallbacksController : public Behaviour {
  OVERHILL_COMPONENT(CallbacksController)
 public:
  static inline Ref<CallbacksController> instance;

  void Awake() override;
  void OnDestroy() override;

  // Static, so a reward arriving while the kit object is missing (a tool, a test of one
  // service) is still credited; the pop-up then only opens where it exists.
  static void AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                       AdManager::RewardType rewardType);
  static void VideoRewardCallback(bool isRewarded);

  static void ResetStatics();
};

}  // namespace overhill
