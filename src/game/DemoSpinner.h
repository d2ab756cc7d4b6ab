#pragma once
// Turns its object steadily about one of its axes (the demo's coin spins about y).
#include "platform/engine/Engine.h"

namespace overhill {

class DemoSpinner : public Behaviour {
  OVERHILL_COMPONENT(DemoSpinner)
 public:
  Vector3 degreesPerSecond{0, 120, 0};

  void Visit(Fields& f) override { f("degreesPerSecond", degreesPerSecond); }
  void Update() override;
};

}  // namespace overhill
