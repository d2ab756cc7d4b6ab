#pragma once
// Swings its pivot between startAngle and endAngle; the lower end opens towards -endAngle
// while it runs. The level's start sequence enables it, so it waits disabled in the scene.
#include "platform/engine/Engine.h"

namespace overhill {

class Pendulum : public Behaviour {
  OVERHILL_COMPONENT(Pendulum)
 public:
  Ref<GameObject> pivot;  // the part that swings (its transform turns)
  float speed = 2;        // radians of phase per second
  float startAngle = 0;   // degrees
  float endAngle = 55;    // degrees
  float fTimer = 0;       // seconds swinging
  bool dragging = false;

  void Visit(Fields& f) override;
  void FixedUpdate() override;
};

}  // namespace overhill
