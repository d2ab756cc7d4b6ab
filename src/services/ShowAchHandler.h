#pragma once
// A button that runs AdManager::ShowAchievements when clicked.
#include "platform/engine/Engine.h"

namespace overhill {

class ShowAchHandler : public Behaviour {
  OVERHILL_COMPONENT(ShowAchHandler)
 public:
  void Start() override;
  void BuyClicked();
};

}  // namespace overhill
