#pragma once
// The reward pop-up: thanks the player, states the amount and offers another video for more
// coins. The panel slides in from above; its close button grows in after 2.5 seconds. While it
// shows, the back key closes it as the close button does.
#include "kit/AdManager.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace overhill {

class CoinsAddedPopUp : public Behaviour {
  OVERHILL_COMPONENT(CoinsAddedPopUp)
 public:
  static inline Ref<CoinsAddedPopUp> instance;
  Ref<GameObject> PopUp;
  Ref<GameObject> CloseBtn;
  Ref<Text> Desc;
  Ref<Text> RewardDesc;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;

  void Open(int Coins, AdManager::RewardDescType rewardType);
  void Close();
  void WatchVideoClick();

  // The thank-you line of a reward kind; null keeps the label's own text.
  static const char* ThankYouText(AdManager::RewardDescType rewardType);
  static void ResetStatics();
};

}  // namespace overhill
