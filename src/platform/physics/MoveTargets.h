#pragma once
// The MovePosition / MoveRotation targets of the bodies, carried out over one step: a kinematic
// body is given the velocity that sweeps it there during the step, so what is in the way gets
// pushed, and is set exactly on the target afterwards; any other body is placed there at once.
#include <box2d/box2d.h>

#include <vector>

#include "PhysicsWorld.h"

namespace overhill {

class PhysicsWorld::MoveTargets {
 public:
  // Before the step.
  void Begin(const std::vector<Rigidbody2D*>& bodies, float dt);
  // After the step: the sweeping bodies stop on their targets.
  void Finish();
  // A body left the world.
  void Forget(Rigidbody2D* rb) { std::erase(sweeping_, rb); }
  void Clear() { sweeping_.clear(); }

 private:
  // Where the body is asked to go; what it was not asked to change stays as it is.
  static void Target(const Rigidbody2D& rb, const b2Body& b, b2Vec2& position, float& angle);

  std::vector<Rigidbody2D*> sweeping_;  // kinematic bodies moving to a target this step
};

}  // namespace overhill
