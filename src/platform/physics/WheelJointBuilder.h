#pragma once
// Makes the Box2D wheel joint of a WheelJoint2D between its body and the wheel (or the world's
// ground) and keeps the spring and motor in step with the component's fields.
#include <box2d/box2d.h>

#include "PhysicsWorld.h"

namespace overhill {

class PhysicsWorld::WheelJointBuilder {
 public:
  // Makes the joint once both bodies exist; until then the joint waits.
  static void Create(PhysicsWorld& world, WheelJoint2D& j);
  // Hands run-time writes of the suspension and motor to the joint, and tunes the spring again
  // when a body's mass changed. False when the joint must be made again (its axis moved).
  static bool ApplyFields(WheelJoint2D& j);

 private:
  static void ApplySuspension(WheelJoint2D& j);
};

}  // namespace overhill
