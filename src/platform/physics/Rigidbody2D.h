#pragma once
// A body of the 2D physics world. The body lives while its object is active and the component
// enabled; its colliders are the Collider2D components on its object and on child objects that
// have no body of their own.
//
// Units: metres, seconds, kilograms; angles and angular velocities in degrees (counter-clockwise
// positive, the view's x right and y up); torques in newton metres.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

class b2Body;

namespace overhill {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Scene files write a body type as its number or as "dynamic", "kinematic", "static".
template <>
struct FieldCodec<RigidbodyType2D> {
  static void Read(const Json& j, RigidbodyType2D& v, FieldContext&);
};

class Rigidbody2D : public Component {
  OVERHILL_COMPONENT(Rigidbody2D)
 public:
  // Editor fields. Writing them at run time takes effect at the next physics step.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;             // kg, whatever the colliders' densities add up to
  float gravityScale = 1;
  float linearDamping = 0;    // 1/s
  float angularDamping = 0.05f;
  bool freezeRotation = false;

  Rigidbody2D() = default;
  ~Rigidbody2D() override;
  void Visit(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // A kinematic body is held: forces, gravity and velocities do not move it, its velocity reads
  // zero, and setting its transform (or MovePosition) moves it. Becoming kinematic zeroes the
  // velocity; becoming dynamic again starts from rest.
  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void SetKinematic(bool kinematic);
  void SetBodyType(RigidbodyType2D type);

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // Force: newtons, applied over the next step. Impulse: newton seconds, at once.
  // Both act at the centre of mass and wake the body; a kinematic or static body ignores them.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Force: newton metres. Impulse: an angular impulse (kg m^2 / s, angular speed in radians).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // The body's world position and angle (degrees wrapped to [0, 360)); before the body exists,
  // the transform's.
  Vector2 position() const;
  float rotation() const;
  // Moves the body there during the next step: a kinematic body sweeps there (pushing what is
  // in the way), a dynamic one is placed there keeping its velocity.
  void MovePosition(Vector2 worldPosition);
  // Where the body is drawn this frame: between its poses after the last two fixed steps, as
  // far as the frame's time has gone past the last one. Game logic reads position(); the
  // chase camera follows this.
  Vector2 drawnPosition() const;
  void MoveRotation(float degrees);

  // The mass the physics uses (the mass field once the body exists).
  float inertia() const;
  Vector2 worldCenterOfMass() const;
  bool IsAwake() const;
  void WakeUp();

  // Engine side (PhysicsWorld).
  b2Body* body() const { return body_; }

 private:
  friend class PhysicsWorld;
  b2Body* body_ = nullptr;
  // What was last handed to the body, so run-time field writes are seen.
  RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
  float appliedMass_ = -1;
  float appliedGravityScale_ = 1;
  float appliedLinearDamping_ = 0;
  float appliedAngularDamping_ = 0;
  bool appliedFreezeRotation_ = false;
  bool massDirty_ = true;
  unsigned syncedVersion_ = 0;
  // A pending MovePosition / MoveRotation.
  bool hasMoveTarget_ = false;
  bool hasRotationTarget_ = false;
  Vector2 moveTarget_{0, 0};
  float rotationTarget_ = 0;
  // Velocity asked for before the body existed.
  Vector2 pendingVelocity_{0, 0};
  float pendingAngularVelocity_ = 0;
  int depth_ = 0;  // hierarchy depth, so parents are written back before children
  // The body pose last written to the transform (radians).
  Vector2 writtenPosition_{0, 0};
  float writtenAngle_ = 0;
  // The poses after the step before the last and after the last (radians), for drawing.
  Vector2 previousStepPosition_{0, 0};
  float previousStepAngle_ = 0;
  Vector2 lastStepPosition_{0, 0};
  float lastStepAngle_ = 0;
};

}  // namespace overhill
