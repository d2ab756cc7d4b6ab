#pragma once
// A button that opens the social follow panel through AdManager::ShowSocialBtns.
#include "platform/engine/Engine.h"

namespace overhill {

class ShowSocialHandler : public Behaviour {
  OVERHILL_COMPONENT(ShowSocialHandler)
 public:
  void Start() override;
  void BuyClicked();
};

}  // namespace overhill
