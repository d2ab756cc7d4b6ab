#pragma once
// A button that runs AdManager::InstagramFollow when clicked.
#include "platform/engine/Engine.h"

namespace overhill {

class InstagramFollowHandler : public Behaviour {
  OVERHILL_COMPONENT(InstagramFollowHandler)
 public:
  int RewardCoins = 0;
  void Visit(Fields& f) override { f("RewardCoins", RewardCoins); }
  void Start() override;
  void BuyClicked();
};

}  // namespace overhill
