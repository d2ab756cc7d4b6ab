/*
 * Steps computer-driven vehicles through small levels and checks how they choose speed, recover
 * from a stall and stay on a shelf. The guide tests spawn an opponent that comes out of Spawn
 * already in auto_ mode, then read its aispeed and autocounter between fixed steps. The shelf test
 * instead marks an ordinary racer as isAi and adds AiVehicleBalance2D, whose Choose rule is also
 * checked alone, as a table.
 */
#include <gtest/gtest.h>

#include "driving/AiVehicleBalance2D.h"
#include "driving/DrivingWorld.h"

namespace overhill::test {
namespace {

class AutoOnGuide : public DrivingWorld {
 protected:
  void SetUp() override {
    DrivingWorld::SetUp();
    UseLevel("levels/test/guide.json");
  }
};

TEST_F(AutoOnGuide, FollowsTheGuideUpToItsTopSpeedAndCrawlsWhereTheGuideRisesAhead) {
  VehicleController2D* v = Spawn("vehicles/opponent_red.json", {0, 1.5f, 0});
  ASSERT_EQ(v->controlss, CONTROLS::auto_);
  StepSeconds(4);
  EXPECT_FLOAT_EQ(v->aispeed, v->MaxSpeed);
  EXPECT_NEAR(Velocity(v).x, v->MaxSpeed, 0.5);
  // The rise at x = 60 lies within 7 units ahead: each step starts again from MinSpeed.
  while (v->transform().position().x < 55 && Time::time < 30) Step();
  Step(3, Time::fixedDeltaTime);
  // Three steps still leave a single gain of 0.5 above MinSpeed; had the gains added up, this
  // would read MinSpeed + 1.5.
  EXPECT_FLOAT_EQ(v->aispeed, v->MinSpeed + 0.5f);
}

TEST_F(AutoOnGuide, ResetsUprightThreeUnitsHigherOnTheFiftyFirstStalledStep) {
  // On its roof the back wheel finds no ground, so nothing drives it and it stalls.
  VehicleController2D* v = Spawn("vehicles/opponent_red.json", {0, 1.8f, 0}, 180);
  while (v->autocounter < 50 && Time::time < 10) Step(1, Time::fixedDeltaTime);
  // The loop goes one fixed step at a time to stop exactly at 50, and its time limit makes a
  // vehicle that does not stall fail here instead of looping for good.
  ASSERT_EQ(v->autocounter, 50);
  EXPECT_FALSE(Logged("Opponent RESSETTED"));
  const float y = v->transform().position().y;
  Step(1, Time::fixedDeltaTime);
  EXPECT_TRUE(Logged("Opponent RESSETTED"));
  EXPECT_EQ(v->autocounter, 0);
  // Half a unit less than the full lift, which leaves room for what the same step's physics moves.
  EXPECT_GT(v->transform().position().y, y + 2.5f);
  EXPECT_NEAR(math::DeltaAngle(v->transform().eulerAngles().z, 0), 0, 1e-3);
}

TEST_F(AutoOnGuide, AFrozenVehicleIsNeitherDrivenNorCountedAsStalled) {
  VehicleController2D* v = Spawn("vehicles/opponent_red.json", {0, 1.2f, 0});
  v->Freeze();
  StepSeconds(3);
  EXPECT_EQ(v->autocounter, 0);
  EXPECT_EQ(v->aispeed, 0);
  EXPECT_EQ(v->transform().position(), Vector3(0, 1.2f, 0));
  EXPECT_FALSE(Logged("Opponent RESSETTED"));
}

TEST(EdgeKeeper, ThrottleRuleTable) {
  // An empty throttle is a result of its own, distinct from 0: with nearRear set and farRear
  // clear, ahead turns -1 into no value.
  struct Case { bool ahead, nearRear, farRear; std::optional<float> throttle; };
  const Case cases[] = {
      {false, false, false, 1.f}, {true, false, true, 1.f},   {false, true, true, -1.f},
      {false, true, false, -1.f}, {true, true, true, -0.1f},  {true, true, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ahead << c.nearRear << c.farRear);
    EXPECT_EQ(AiVehicleBalance2D::Choose(c.ahead, c.nearRear, c.farRear), c.throttle);
  }
}

class EdgeKeeperOnLedge : public DrivingWorld {};

TEST_F(EdgeKeeperOnLedge, KeepsAComputerDrivenVehicleOnItsShelf) {
  UseLevel("levels/test/ledge.json");
  VehicleController2D* v = Spawn("vehicles/racer.json", {0, 1.5f, 0});
  v->isAi = true;
  v->gameObject()->AddComponent<AiVehicleBalance2D>();
  StepSeconds(20);
  const Vector3 p = v->transform().position();
  EXPECT_GT(p.y, 0);            // still on the shelf
  EXPECT_GT(p.x, -30);
  EXPECT_LT(p.x, 12);
}

TEST_F(EdgeKeeperOnLedge, WithoutAVehicleControllerTheDriverDoesNothing) {
  GameObject* go = GameObject::Create("Lonely");
  auto* driver = go->AddComponent<AiVehicleBalance2D>();
  Step(3, Time::fixedDeltaTime);
  EXPECT_FALSE(driver->vehicleControl);
}

}  // namespace
}  // namespace overhill::test
