/*
 * Puts a component's fields and calls in front of a Box2D body, registering with PhysicsWorld on
 * enable and withdrawing on disable. While body_ is set, the accessors talk to Box2D directly and
 * convert between its radians and the degrees used here. While it is null, poses come from the
 * transform and velocities from the pending values, but forces are dropped. Move targets are only
 * recorded here, for the physics step to pick up.
 */
#include "Rigidbody2D.h"

#include "Box2DConvert.h"
#include "PhysicsWorld.h"
#include "PlanarPose.h"
#include "platform/engine/Frame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace overhill {

void FieldCodec<RigidbodyType2D>::Read(const Json& j, RigidbodyType2D& v, FieldContext&) {
  if (j.is_number_integer()) {
    const int n = j.get<int>();
    // Checked before the cast, so v never holds a value outside the enum; on a throw it keeps its
    // old one.
    if (n < 0 || n > 2) throw FieldError("a body type is 0, 1 or 2");
    v = static_cast<RigidbodyType2D>(n);
    return;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "dynamic" || s == "Dynamic") v = RigidbodyType2D::Dynamic;
    else if (s == "kinematic" || s == "Kinematic") v = RigidbodyType2D::Kinematic;
    else if (s == "static" || s == "Static") v = RigidbodyType2D::Static;
    else throw FieldError("a body type is \"dynamic\", \"kinematic\" or \"static\"");
    return;
  }
  throw FieldError("expected a body type");
}

Rigidbody2D::~Rigidbody2D() {
  // Also reached by a component that was already disabled, so RemoveBody must accept one it no
  // longer holds.
  PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::Visit(Fields& f) {
  f("bodyType", bodyType)("mass", mass)("gravityScale", gravityScale);
  f("linearDamping", linearDamping)("angularDamping", angularDamping);
  // The older names of the damping fields.
  f("drag", linearDamping)("angularDrag", angularDamping);
  f("freezeRotation", freezeRotation);
  bool kinematic = false;
  f("isKinematic", kinematic);
  // Comes after bodyType is visited, so a true flag wins over it; a false one changes nothing.
  if (kinematic) bodyType = RigidbodyType2D::Kinematic;
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody2D::OnDisable() {
  // A body that leaves keeps no velocity: it comes back at rest where its transform is.
  pendingVelocity_ = {0, 0};
  pendingAngularVelocity_ = 0;
  // A target left set would pull the body away from its transform after it is enabled again.
  hasMoveTarget_ = hasRotationTarget_ = false;
  PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::SetKinematic(bool kinematic) {
  // Passing false to a static body leaves it static; only a kinematic one becomes dynamic.
  if (kinematic) SetBodyType(RigidbodyType2D::Kinematic);
  else if (isKinematic()) SetBodyType(RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType = type;
  if (type != RigidbodyType2D::Dynamic) {
    // Cleared even without a body, so a velocity asked for earlier does not come back when the
    // type turns dynamic again.
    pendingVelocity_ = {0, 0};
    pendingAngularVelocity_ = 0;
  }
  if (!body_ || appliedType_ == type) return;  // a body made later takes bodyType as it is
  appliedType_ = type;
  body_->SetType(ToB2(type));
  // Held, or starting again from rest.
  body_->SetLinearVelocity(b2Vec2_zero);
  // Box2D moves kinematic bodies by their velocity, so one left over would keep a held body
  // drifting.
  body_->SetAngularVelocity(0);
  body_->SetAwake(true);
  // Box2D's SetType works the mass out again from the fixtures' densities, so the mass field has
  // to be applied once more.
  if (type == RigidbodyType2D::Dynamic) PhysicsWorld::Get().ApplyMass(this);
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return bodyType == RigidbodyType2D::Dynamic ? pendingVelocity_ : Vector2{0, 0};
  return FromB2(body_->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  if (!body_) {
    pendingVelocity_ = v;
    return;
  }
  body_->SetLinearVelocity({v.x, v.y});
  // Box2D wakes a body by itself only for a non-zero velocity; this covers zero too.
  body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  if (!body_)
    return bodyType == RigidbodyType2D::Dynamic ? pendingAngularVelocity_ : 0.f;
  return body_->GetAngularVelocity() * math::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // With rotation frozen the request is dropped, not kept for later.
  if (bodyType != RigidbodyType2D::Dynamic || freezeRotation) return;
  if (!body_) {
    pendingAngularVelocity_ = degreesPerSecond;
    return;
  }
  body_->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
  body_->SetAwake(true);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Asks the Box2D body for its type, not the bodyType field, which may have been written but not
  // yet applied. Without a body the force is lost, unlike a velocity set early.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  // A force whose line misses the centre of mass also turns the body.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
  else
    body_->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::position() const {
  if (!body_) return PlanarPosition(transform());
  return FromB2(body_->GetPosition());
}

float Rigidbody2D::rotation() const {
  if (!body_) return math::WrapDegrees(PlanarAngleDegrees(transform()));
  // Box2D's angle keeps counting whole turns and can be negative: -90 degrees reads as 270, and
  // 450 as 90.
  return math::WrapDegrees(body_->GetAngle() * math::Rad2Deg);
}

Vector2 Rigidbody2D::drawnPosition() const {
  // The step poses are not advanced for static bodies, so their position is used directly.
  if (!body_ || body_->GetType() == b2_staticBody) return position();
  // With steps ending at x = 1 and x = 2 and an interpolation of 0.25, the body is drawn at 1.25,
  // behind position().
  return math::LerpUnclamped(previousStepPosition_, lastStepPosition_, Frame::interpolation());
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
  // A later call before the step replaces the earlier target.
  moveTarget_ = worldPosition;
  hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  rotationTarget_ = degrees;
  hasRotationTarget_ = true;
}

// Box2D measures this about the body's origin, not its centre of mass.
float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0.f; }

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return position();
  return FromB2(body_->GetWorldCenter());
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace overhill
