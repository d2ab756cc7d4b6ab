#pragma once
// The menu's rate button: opens the rating page, and greys out once the game has been rated.
#include "platform/engine/Engine.h"

namespace overhill {

class RateBtnHandler : public Behaviour {
  OVERHILL_COMPONENT(RateBtnHandler)
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RateClicked();
  void SuccessCallBack();

 private:
  EventToken rated_ = 0;
};

}  // namespace overhill
