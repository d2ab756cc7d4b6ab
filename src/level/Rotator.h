#pragma once
// Turns its object in its own frame every frame, unless the scene marks it game-driven.
#include "platform/engine/Engine.h"

namespace overhill {

class Rotator : public Behaviour {
  OVERHILL_COMPONENT(Rotator)
 public:
  float rotationSpeed = 0;  // for a unit axis: rotationSpeed x 50 degrees per second
  Vector3 Axis{0, 0, 1};
  bool gameDepended = false;

  void Visit(Fields& f) override;
  void Update() override;
};

}  // namespace overhill
