#pragma once
// Forces full screen once, on the first launch; later launches leave the screen mode alone.
#include "platform/engine/Engine.h"

namespace overhill {

class FullScreenController : public Behaviour {
  OVERHILL_COMPONENT(FullScreenController)
 public:
  void Visit(Fields& f) override {
    f.Method("ShowFullScreen", this, &FullScreenController::ShowFullScreen);
  }
  void Awake() override;
  void ShowFullScreen();
};

}  // namespace overhill
