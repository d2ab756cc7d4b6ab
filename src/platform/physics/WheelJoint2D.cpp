/*
 * Lists the joint with PhysicsWorld while it is enabled and reads motion back through joint_,
 * which stays null until WheelJointBuilder makes the Box2D joint, so both readings are 0 until
 * then.
 */
#include "WheelJoint2D.h"

#include <box2d/box2d.h>

#include "PhysicsWorld.h"
#include "Rigidbody2D.h"
#include "platform/engine/GameObject.h"

namespace overhill {

WheelJoint2D::~WheelJoint2D() {
  // A joint disabled earlier was already removed, so RemoveJoint must accept that.
  PhysicsWorld::Get().RemoveJoint(this);
}

void WheelJoint2D::Visit(Fields& f) {
  f("connectedBody", connectedBody)("anchor", anchor)("connectedAnchor", connectedAnchor);
  f("suspension", suspension)("useMotor", useMotor)("motor", motor);
  f("enableCollision", enableCollision);
}

void WheelJoint2D::OnEnable() { PhysicsWorld::Get().AddJoint(this); }

void WheelJoint2D::OnDisable() { PhysicsWorld::Get().RemoveJoint(this); }

Rigidbody2D* WheelJoint2D::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}

float WheelJoint2D::jointSpeed() const {
  // Box2D answers in radians per second: 3.14159 reads as about 180.
  return joint_ ? joint_->GetJointAngularSpeed() * math::Rad2Deg : 0.f;
}

float WheelJoint2D::jointTranslation() const {
  return joint_ ? joint_->GetJointTranslation() : 0.f;
}

}  // namespace overhill
