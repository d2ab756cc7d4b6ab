#pragma once
// A button that runs AdManager::TwitterFollow when clicked.
#include "platform/engine/Engine.h"

namespace overhill {

class TwitterFollowHandler : public Behaviour {
  OVERHILL_COMPONENT(TwitterFollowHandler)
 public:
  int RewardCoins = 0;
  void Visit(Fields& f) override { f("RewardCoins", RewardCoins); }
  void Start() override;
  void BuyClicked();
};

}  // namespace overhill
