#include <gtest/gtest.h>

#include "driving/MobileControls.h"
#include "driving/VehicleController2D.h"
#include "level/GameManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class VehicleOnFlat : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Instantiate(*Prefab::Load("levels/test/flat.json"));
    GameObject* controls = GameObject::Create("Controls");
    mc = controls->AddComponent<MobileControls>();
    car = Instantiate(*Prefab::Load("vehicles/racer.json"), {0, 1.5f, 0});
    vc = car->GetComponent<VehicleController2D>();
    rb = car->GetComponent<Rigidbody2D>();
  }
  GameObject* car = nullptr;
  MobileControls* mc = nullptr;
  VehicleController2D* vc = nullptr;
  Rigidbody2D* rb = nullptr;
};

TEST_F(VehicleOnFlat, SettlesOnTheTerrainAndDrivesForwardUnderThrottle) {
  StepSeconds(2);
  for (auto* w : {"BackWheel", "FrontWheel"}) { auto p = car->transform().Find(w)->position(); printf("%s %f %f\n", w, p.x, p.y); }
  printf("car %f %f t=%f\n", car->transform().position().x, car->transform().position().y, (float)Time::time);
  EXPECT_NEAR(rb->velocity().x, 0, 0.2);
  EXPECT_GT(car->transform().position().y, 0.3f);
  EXPECT_TRUE(vc->isGrounded);
  EXPECT_TRUE(vc->BackWheelOnGround());
  mc->Accelerate();
  Input::SetPointer(true);
  for (int i = 0; i < 10; ++i) { StepSeconds(1); printf("v %f x %f\n", rb->velocity().x, car->transform().position().x); }
  EXPECT_GT(rb->velocity().x, 5);
  EXPECT_GT(car->transform().position().x, 5);
  Input::SetPointer(false);
}

}  // namespace
}  // namespace overhill::test
