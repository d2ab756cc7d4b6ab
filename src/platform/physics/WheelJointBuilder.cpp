#include "WheelJointBuilder.h"

#include <cmath>

#include "Box2DConvert.h"
#include "FieldChange.h"
#include "Rigidbody2D.h"
#include "WheelJoint2D.h"

namespace overhill {

void PhysicsWorld::WheelJointBuilder::Create(PhysicsWorld& world, WheelJoint2D& j) {
  Rigidbody2D* a = j.attachedRigidbody();
  if (!a || !a->body_) return;
  b2Body* bodyB = nullptr;
  if (Rigidbody2D* wheel = j.connectedBody.get()) {
    if (!wheel->body_ || wheel == a) return;
    bodyB = wheel->body_;
  } else {
    bodyB = world.Ground();
  }
  b2WheelJointDef def;
  def.bodyA = a->body_;
  def.bodyB = bodyB;
  def.localAnchorA = ToB2(j.anchor);
  def.localAnchorB = ToB2(j.connectedAnchor);
  const float axis = j.suspension.angle * math::Deg2Rad;
  def.localAxisA.Set(std::cos(axis), std::sin(axis));
  def.collideConnected = j.enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
  j.joint_ = static_cast<b2WheelJoint*>(world.world().CreateJoint(&def));
  j.appliedSuspension_ = j.suspension;
  ApplySuspension(j);
  j.appliedUseMotor_ = j.useMotor;
  j.appliedMotor_ = j.motor;
  j.joint_->EnableMotor(j.useMotor);
  j.joint_->SetMotorSpeed(j.motor.motorSpeed * math::Deg2Rad);
  j.joint_->SetMaxMotorTorque(j.motor.maxMotorTorque);
}

bool PhysicsWorld::WheelJointBuilder::ApplyFields(WheelJoint2D& j) {
  b2WheelJoint* joint = j.joint_;
  if (!(j.suspension == j.appliedSuspension_)) {
    if (j.suspension.angle != j.appliedSuspension_.angle) return false;  // fixed when made
    j.appliedSuspension_ = j.suspension;
    ApplySuspension(j);
  } else if (joint->GetBodyA()->GetMass() != j.appliedMassA_ ||
             joint->GetBodyB()->GetMass() != j.appliedMassB_) {
    ApplySuspension(j);
  }
  if (TakeChange(j.useMotor, j.appliedUseMotor_)) joint->EnableMotor(j.useMotor);
  if (TakeChange(j.motor, j.appliedMotor_)) {
    joint->SetMotorSpeed(j.motor.motorSpeed * math::Deg2Rad);
    joint->SetMaxMotorTorque(j.motor.maxMotorTorque);
  }
  return true;
}

void PhysicsWorld::WheelJointBuilder::ApplySuspension(WheelJoint2D& j) {
  b2WheelJoint* joint = j.joint_;
  b2Body* a = joint->GetBodyA();
  b2Body* b = joint->GetBodyB();
  j.appliedMassA_ = a->GetMass();
  j.appliedMassB_ = b->GetMass();
  if (j.suspension.frequency > 0) {
    // The spring is tuned to the mass it carries (the body, or the wheel when the body is
    // not dynamic), so the frequency is how fast the body bounces on it. Box2D's own helper
    // tunes to the two masses together, which for a light wheel under a heavy body gives a
    // spring too weak to hold the body up.
    const float carried = a->GetType() == b2_dynamicBody ? a->GetMass() : b->GetMass();
    const float omega = 2 * b2_pi * j.suspension.frequency;
    const float stiffness = carried * omega * omega;
    const float damping = 2 * carried * j.suspension.dampingRatio * omega;
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    joint->EnableLimit(false);
  } else {
    // No spring: Box2D would let the wheel slide freely, so hold it at the anchor instead.
    joint->SetStiffness(0);
    joint->SetDamping(0);
    joint->SetLimits(0, 0);
    joint->EnableLimit(true);
  }
}

}  // namespace overhill
