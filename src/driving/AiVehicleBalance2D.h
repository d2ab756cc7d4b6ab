#pragma once
// A throttle-only computer driver for a manual vehicle with isAi set: three ground probes keep
// it on its ground, away from a drop ahead and close to, but not over, an edge behind.
#include <optional>

#include "platform/engine/Engine.h"

namespace overhill {

class VehicleController2D;

class AiVehicleBalance2D : public Behaviour {
  OVERHILL_COMPONENT(AiVehicleBalance2D)
 public:
  Ref<VehicleController2D> vehicleControl;

  static constexpr float kAhead = 6;
  static constexpr float kNearRear = 12;
  static constexpr float kFarRear = 15;
  static constexpr float kLift = 2;    // probe origins above the vehicle, along its up
  static constexpr float kReach = 5;   // probe length, along its down

  void Start() override;
  void FixedUpdate() override;

  // The throttle the three probes ask for, or nothing (the vehicle coasts).
  static std::optional<float> Choose(bool aheadGround, bool nearRearGround, bool farRearGround);
};

}  // namespace overhill
