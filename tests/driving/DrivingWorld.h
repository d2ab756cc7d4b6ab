/*
 * Gives the driving tests a world into which they load a level, vehicles and controls, each by its
 * own call, so that a test can leave one out.
 */
#pragma once
// A test level and vehicles from the real templates, with the on-screen controls present.
#include <string>

#include "driving/MobileControls.h"
#include "driving/VehicleController2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace overhill::test {

class DrivingWorld : public TestWorld {
 protected:
  void UseLevel(const std::string& path) { Instantiate(*Prefab::Load(path)); }
  MobileControls* AddControls() {
    return GameObject::Create("Controls")->AddComponent<MobileControls>();
  }
  // The controller is looked up on the instantiated object itself; zDegrees of 180 puts a vehicle
  // on its roof.
  VehicleController2D* Spawn(const std::string& prefab, Vector3 at, float zDegrees = 0) {
    GameObject* go = Instantiate(*Prefab::Load(prefab), at,
                                 math::EulerToQuat({0, 0, zDegrees}));
    return go->GetComponent<VehicleController2D>();
  }
  static Vector2 Velocity(VehicleController2D* v) { return v->rb->velocity(); }
};

}  // namespace overhill::test
