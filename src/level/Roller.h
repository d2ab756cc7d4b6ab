#pragma once
// A roller that spins one way under torque impulses once the run begins.
#include "platform/engine/Engine.h"

namespace overhill {

class Rigidbody2D;

class Roller : public Behaviour {
  OVERHILL_COMPONENT(Roller)
 public:
  float torqueVal = 20;  // impulse torque per frame
  bool isActive = false;
  float randVal = 0;     // above 0.5 spins counter-clockwise, otherwise clockwise

  void Visit(Fields& f) override;
  void Update() override;
  // 1 counter-clockwise, 2 clockwise, 0 a random direction; other values keep the last one.
  void ActivateRoller(int val);
};

}  // namespace overhill
