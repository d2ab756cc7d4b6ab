/*
 * Picks a vehicle's throttle from three downward rays. Start caches the controller found on the
 * same object; each fixed step casts the rays, and Choose turns the hits into a value for
 * forwardMul, which stays untouched when no rule applies.
 */
#include "driving/AiVehicleBalance2D.h"

#include "driving/VehicleController2D.h"
#include "platform/physics/Physics2D.h"

namespace overhill {

void AiVehicleBalance2D::Start() {
  vehicleControl = gameObject()->GetComponent<VehicleController2D>();
}

std::optional<float> AiVehicleBalance2D::Choose(bool aheadGround, bool nearRearGround,
                                                bool farRearGround) {
  // Later rules override earlier ones.
  std::optional<float> throttle;
  // With ground under all three probes only this rule applies, giving -0.1; a missing near rear
  // gives 1 even when the ground ahead is missing too.
  if (farRearGround) throttle = -0.1f;
  if (!aheadGround) throttle = -1.f;
  if (!nearRearGround) throttle = 1.f;
  return throttle;
}

void AiVehicleBalance2D::FixedUpdate() {
  VehicleController2D* vehicle = vehicleControl.get();
  if (!vehicle) return;
  const Vector3 p3 = transform().position();
  const Vector3 r3 = transform().right();
  const Vector3 u3 = transform().up();
  const Vector2 p(p3.x, p3.y), r(r3.x, r3.y), u(u3.x, u3.y);
  auto ground = [&](float along) {
    // Starting 2 above and reaching 5, the ray finds ground down to 3 below the vehicle's
    // position.
    const Vector2 origin = p + along * r + kLift * u;
    return static_cast<bool>(Physics2D::Raycast(origin, -u, kReach));
  };
  if (auto throttle = Choose(ground(kAhead), ground(-kNearRear), ground(-kFarRear)))
    vehicle->forwardMul = *throttle;
}

}  // namespace overhill
