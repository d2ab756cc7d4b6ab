#pragma once
// A button that runs AdManager::FacebookShare when clicked.
#include "platform/engine/Engine.h"

namespace overhill {

class FBShareHandler : public Behaviour {
  OVERHILL_COMPONENT(FBShareHandler)
 public:
  int RewardCoins = 0;
  void Visit(Fields& f) override { f("RewardCoins", RewardCoins); }
  void Start() override;
  void BuyClicked();
};

}  // namespace overhill
