#pragma once
// A button that runs AdManager::ShowLeaderBoards when clicked.
#include "platform/engine/Engine.h"

namespace overhill {

class ShowLBHandler : public Behaviour {
  OVERHILL_COMPONENT(ShowLBHandler)
 public:
  void Start() override;
  void BuyClicked();
};

}  // namespace overhill
