#pragma once
// A button that runs AdManager::FBLike when clicked.
#include "platform/engine/Engine.h"

namespace overhill {

class FBLikeHandler : public Behaviour {
  OVERHILL_COMPONENT(FBLikeHandler)
 public:
  int RewardCoins = 0;
  void Visit(Fields& f) override { f("RewardCoins", RewardCoins); }
  void Start() override;
  void BuyClicked();
};

}  // namespace overhill
