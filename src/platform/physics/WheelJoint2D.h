#pragma once
// A wheel on a sprung axle: put it on the body object and name the wheel's body in
// connectedBody. The wheel slides along the suspension axis against a spring and turns
// freely, or under the motor. A disabled joint frees the wheel; enabling it again pulls the
// wheel back to the anchors.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class b2WheelJoint;

namespace overhill {

class Rigidbody2D;

struct JointSuspension2D {
  float frequency = 2;       // Hz at which the body bounces on this spring alone (the spring
                             // is tuned to the body's mass); 0 makes the axle rigid
  float dampingRatio = 0.7f; // 0 bounces for ever, 1 is critically damped
  float angle = 90;          // degrees: the axis along which the wheel slides, in the body's
                             // frame (90 is the body's up)
  void Visit(Fields& f) { f("frequency", frequency)("dampingRatio", dampingRatio)("angle", angle); }
  bool operator==(const JointSuspension2D&) const = default;
};

struct JointMotor2D {
  float motorSpeed = 0;         // degrees per second of the wheel relative to the body,
                                // counter-clockwise positive (negative rolls a wheel to +x)
  float maxMotorTorque = 10000; // newton metres
  void Visit(Fields& f) { f("motorSpeed", motorSpeed)("maxMotorTorque", maxMotorTorque); }
  bool operator==(const JointMotor2D&) const = default;
};

class WheelJoint2D : public Component {
  OVERHILL_COMPONENT(WheelJoint2D)
 public:
  // Editor fields; run-time writes to suspension and motor take effect at the next step.
  Ref<Rigidbody2D> connectedBody;  // the wheel; none fixes the axle to the world
  Vector2 anchor{0, 0};            // on this body, in its frame (metres)
  Vector2 connectedAnchor{0, 0};   // on the wheel, in its frame (metres)
  JointSuspension2D suspension;
  bool useMotor = false;
  JointMotor2D motor;
  bool enableCollision = false;    // whether the wheel and the body may touch

  ~WheelJoint2D() override;
  void Visit(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // The body this joint sits on (the Rigidbody2D of its object).
  Rigidbody2D* attachedRigidbody() const;
  // The wheel's spin relative to the body (degrees per second) and its travel along the axis.
  float jointSpeed() const;
  float jointTranslation() const;
  bool connected() const { return joint_ != nullptr; }

 private:
  friend class PhysicsWorld;
  b2WheelJoint* joint_ = nullptr;
  JointSuspension2D appliedSuspension_;
  JointMotor2D appliedMotor_;
  bool appliedUseMotor_ = false;
  float appliedMassA_ = 0, appliedMassB_ = 0;
};

}  // namespace overhill
