/*
 * Creates a b2Body from a Rigidbody2D's fields and pose, then carries later field writes over to
 * it. The applied copies in the component record what the body last received, and ApplyFields
 * compares against them. Mass takes a separate path: Create and ApplyFields mark it dirty, and
 * ApplyMass works it out from the fixtures, so it needs them in place to spread it by their
 * shapes.
 */
#include "BodyBuilder.h"

#include "Box2DConvert.h"
#include "FieldChange.h"
#include "PlanarPose.h"
#include "Rigidbody2D.h"
#include "platform/engine/Transform.h"

namespace overhill {
namespace {

// Counts the ancestors, 0 for a root; drawing sorts by it to place parents before children.
int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

void PhysicsWorld::BodyBuilder::Create(b2World& world, Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  const PlanarPose p = PlanarPoseOf(t);
  b2BodyDef def;
  def.type = ToB2(rb.bodyType);
  def.position.Set(p.x, p.y);
  def.angle = p.angle;
  def.gravityScale = rb.gravityScale;
  def.linearDamping = rb.linearDamping;
  def.angularDamping = rb.angularDamping;
  def.fixedRotation = rb.freezeRotation;
  if (rb.bodyType == RigidbodyType2D::Dynamic) {
    def.linearVelocity = ToB2(rb.pendingVelocity_);
    def.angularVelocity = rb.pendingAngularVelocity_ * math::Deg2Rad;
  }
  // The way back from body to component, which must therefore stay at this address while the body
  // lives.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world.CreateBody(&def);
  rb.appliedType_ = rb.bodyType;
  rb.appliedGravityScale_ = rb.gravityScale;
  rb.appliedLinearDamping_ = rb.linearDamping;
  rb.appliedAngularDamping_ = rb.angularDamping;
  rb.appliedFreezeRotation_ = rb.freezeRotation;
  rb.massDirty_ = true;
  rb.syncedVersion_ = t.version();
  rb.writtenPosition_ = {p.x, p.y};
  rb.writtenAngle_ = p.angle;
  // Equal poses for both steps leave drawing nothing to interpolate until a step moves the body.
  rb.previousStepPosition_ = rb.lastStepPosition_ = rb.writtenPosition_;
  rb.previousStepAngle_ = rb.lastStepAngle_ = p.angle;
  rb.depth_ = Depth(t);
}

void PhysicsWorld::BodyBuilder::ApplyFields(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (rb.bodyType != rb.appliedType_) rb.SetBodyType(rb.bodyType);
  if (TakeChange(rb.gravityScale, rb.appliedGravityScale_)) b->SetGravityScale(rb.gravityScale);
  if (TakeChange(rb.linearDamping, rb.appliedLinearDamping_))
    b->SetLinearDamping(rb.linearDamping);
  if (TakeChange(rb.angularDamping, rb.appliedAngularDamping_))
    b->SetAngularDamping(rb.angularDamping);
  if (TakeChange(rb.freezeRotation, rb.appliedFreezeRotation_)) {
    b->SetFixedRotation(rb.freezeRotation);  // resets the mass
    rb.massDirty_ = true;
  }
  // appliedMass_ is left alone here, since ApplyMass records it once the body has the mass.
  if (rb.mass != rb.appliedMass_ && rb.appliedType_ == RigidbodyType2D::Dynamic)
    rb.massDirty_ = true;
}

void PhysicsWorld::BodyBuilder::ApplyMass(Rigidbody2D& rb) {
  rb.massDirty_ = false;
  b2Body* body = rb.body_;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures' densities, so repeated calls do not scale a mass already
  // scaled.
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  // Box2D cannot simulate a dynamic body without mass.
  const float target = rb.mass > 0 ? rb.mass : 1e-3f;
  if (md.mass > 0) {
    // If the colliders give mass 2 and inertia 0.5, a mass field of 10 makes the inertia 2.5.
    md.I *= target / md.mass;  // the same spread of mass, scaled (Box2D ignores I when frozen)
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = target;
  body->SetMassData(&md);
  // Records the field, not target, so a mass of 0 does not count as changed at each comparison.
  rb.appliedMass_ = rb.mass;
}

}  // namespace overhill
