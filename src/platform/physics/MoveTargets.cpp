/*
 * Carries out move and rotation targets around one Box2D step: Begin starts the sweeps, and Finish
 * must follow the step to end them and clear their requests.
 */
#include "MoveTargets.h"

#include "Box2DConvert.h"
#include "PlanarPose.h"
#include "Rigidbody2D.h"

namespace overhill {

void PhysicsWorld::MoveTargets::Target(const Rigidbody2D& rb, const b2Body& b, b2Vec2& position,
                                       float& angle) {
  position = rb.hasMoveTarget_ ? ToB2(rb.moveTarget_) : b.GetPosition();
  angle = rb.hasRotationTarget_ ? NearestAngle(b.GetAngle(), rb.rotationTarget_ * math::Deg2Rad)
                                : b.GetAngle();
}

void PhysicsWorld::MoveTargets::Begin(const std::vector<Rigidbody2D*>& bodies, float dt) {
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    if (!b || (!rb->hasMoveTarget_ && !rb->hasRotationTarget_)) continue;
    b2Vec2 target;
    float angle;
    Target(*rb, *b, target, angle);
    if (b->GetType() == b2_kinematicBody) {
      // From x = 1 to a target of 1.5 with dt = 0.02 this gives 25 m/s. Any velocity the body had
      // is overwritten, and Finish leaves it at zero.
      b->SetLinearVelocity((1 / dt) * (target - b->GetPosition()));
      b->SetAngularVelocity((angle - b->GetAngle()) / dt);
      b->SetAwake(true);
      // The target flags stay set here because Finish works out the target again from them.
      sweeping_.push_back(rb);
    } else {
      b->SetTransform(target, angle);
      b->SetAwake(true);
      rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
    }
  }
}

void PhysicsWorld::MoveTargets::Finish() {
  for (Rigidbody2D* rb : sweeping_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    // Without this the body would keep moving in later steps.
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
    b2Vec2 target;
    float angle;
    Target(*rb, *b, target, angle);
    b->SetTransform(target, angle);
    rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
  }
  sweeping_.clear();
}

}  // namespace overhill
