/*
 * Checks how physics bodies and scene transforms drive each other: bodies fall, roll and push over
 * fixed steps while game code moves, reparents, deactivates or relayers their objects. The tests
 * build a small scene with the fixture's helpers, run fixed steps, then read poses, velocities or
 * raycast hits. Transform writes and fields such as layer reach the simulation with the next step,
 * so a step runs between such a write and the pose checked after it. Loops over cases reset the
 * world first, so no body is left over from the previous case.
 */
#include <gtest/gtest.h>

#include "PhysicsTest.h"

namespace overhill::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, WheelRollsDownASlopeTurningClockwise) {
  Ground({{-10, 10}, {10, 0}});  // falls to the right
  // The slope is at height 9 under x = -8. The centre is 0.6 above that, about 0.54 measured
  // square to the slope, so the wheel of radius 0.5 starts just clear of it.
  Rigidbody2D* wheel = Ball({-8, 9.6f}, 0.5f);
  FixedSteps(100);
  const Vector2 p = wheel->position();
  EXPECT_GT(p.x, -4);                            // it rolled a good way down
  EXPECT_GT(p.y, 10 - (p.x + 10) / 2);           // and stayed on top of the slope
  EXPECT_LT(wheel->angularVelocity(), -90);      // clockwise: rolling, not sliding
  // A clockwise turn lowers the angle, yet rotation() must come back wrapped into 0 up to, but not
  // including, 360.
  EXPECT_GE(wheel->rotation(), 0);
  EXPECT_LT(wheel->rotation(), 360);
  // The transform follows the body.
  EXPECT_FLOAT_EQ(wheel->transform().position().x, p.x);
  // The Euler angle is wrapped before the comparison, so equal turns that differ by 360 degrees
  // still match.
  EXPECT_NEAR(math::WrapDegrees(wheel->transform().localEulerAngles().z), wheel->rotation(), 1e-3);
}

// Chains collide on one side: points written left to right hold from above.
TEST_F(BodyTest, EdgeHoldsFromAboveOnlyWhenWrittenLeftToRight) {
  struct Case {
    std::vector<Vector2> points;
    bool holds;
  } cases[] = {{{{-5, 0}, {0, 0.2f}, {5, 0}}, true}, {{{5, 0}, {0, 0.2f}, {-5, 0}}, false}};
  for (const Case& c : cases) {
    Frame::ResetWorld();
    Ground(c.points);
    // Both cases drop the ball from the same place, just right of the bump. Only the order of the
    // points differs, so a fall to below 0 can only come from the side the chain faces.
    Rigidbody2D* wheel = Ball({0.5f, 3}, 0.4f);
    FixedSteps(150);
    EXPECT_EQ(wheel->position().y > 0, c.holds) << "first point x " << c.points[0].x;
    if (c.holds) {
      // The road drops 0.2 over 5 here, so a ball still rolling slowly has a vertical speed of
      // only 0.04 times its horizontal one, which the tolerance allows.
      EXPECT_NEAR(wheel->velocity().y, 0, 0.05);  // at rest on the road
    }
  }
}

TEST_F(BodyTest, KinematicBodyIsHeldAndMovedOnlyThroughItsTransform) {
  FlatGround();
  Rigidbody2D* rb = Ball({0, 5});
  // Let the ball pick up speed first; otherwise the zero velocity checked after the switch would
  // prove nothing.
  FixedSteps(10);
  ASSERT_LT(rb->velocity().y, -1);
  rb->SetKinematic(true);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->velocity(), Vector2(0, 0));
  const Vector2 held = rb->position();
  // Forces, an impulse, a torque and even a direct velocity write must leave no trace. The
  // position is compared exactly, so the slightest drift over the 50 steps fails.
  rb->AddForce({100, 100});
  rb->AddForce({5, 5}, ForceMode2D::Impulse);
  rb->AddTorque(50);
  rb->SetVelocity({3, 3});
  FixedSteps(50);
  EXPECT_EQ(rb->position(), held);
  EXPECT_EQ(rb->velocity(), Vector2(0, 0));
  EXPECT_EQ(rb->angularVelocity(), 0);

  rb->transform().SetPosition({7, 4, 0});
  FixedSteps(1);
  EXPECT_EQ(rb->position(), Vector2(7, 4));

  // Back to dynamic, the body must fall from the height its transform gave it, without the pushes
  // it ignored while held.
  rb->SetKinematic(false);
  FixedSteps(10);
  EXPECT_LT(rb->position().y, 4);  // falls again under gravity
}

TEST_F(BodyTest, TransformWritesMoveADynamicBodyAndKeepItsVelocityAndFlips) {
  Rigidbody2D* rb = Ball({0, 0});
  rb->gravityScale = 0;
  rb->SetVelocity({1, 0});
  // One step with the body in motion comes first, so the writes below change a body that is
  // already simulated, not its starting pose.
  FixedSteps(1);
  Transform& t = rb->transform();
  t.SetPosition({5, 5, 2});
  t.SetLocalEulerAngles({0, 180, 30});  // a flip about y and a turn about z
  FixedSteps(1);
  // The written pose goes into the body before the step moves it: 5 plus one step of 0.02 s at
  // speed 1 gives 5.02. If the body's old pose won, x would stay near 0.
  EXPECT_NEAR(rb->position().x, 5.02f, 1e-4);
  EXPECT_NEAR(rb->position().y, 5, 1e-4);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3);
  EXPECT_EQ(rb->velocity(), Vector2(1, 0));
  // The physics writes x, y and the z turn only: depth and the flip stay.
  EXPECT_FLOAT_EQ(t.localPosition().z, 2);
  EXPECT_FLOAT_EQ(t.localEulerAngles().y, 180);
}

TEST_F(BodyTest, MovePositionSweepsAKinematicBodyThatPushesWhatIsInTheWay) {
  FlatGround();
  Rigidbody2D* pusher = Ball({-3, 0.5f}, 0.5f, "Pusher");
  pusher->SetKinematic(true);
  Rigidbody2D* ball = Ball({0, 0.5f}, 0.5f, "Ball");
  for (int i = 1; i <= 100; ++i) {
    // Each step moves the target by 0.05, a speed of 2.5. The two balls of radius 0.5 meet when
    // the pusher reaches x = -1, at i = 40, and the last target is -3 + 100 * 0.05 = 2.
    pusher->MovePosition({-3 + i * 0.05f, 0.5f});
    FixedSteps(1);
  }
  EXPECT_NEAR(pusher->position().x, 2, 1e-4);
  // The motion that carries a body to its MovePosition target does not remain as velocity after
  // the step.
  EXPECT_EQ(pusher->velocity(), Vector2(0, 0));
  EXPECT_GT(ball->position().x, 2.5f);  // pushed ahead, not passed through
}

TEST_F(BodyTest, ChildCollidersRideTheNearestBodyAndBodilessOnesFollowTheirTransform) {
  GameObject* car = GameObject::Create("Car");
  car->transform().SetLocalPosition({0, 5, 0});
  auto* rb = car->AddComponent<Rigidbody2D>();
  GameObject* roof = GameObject::Create("Roof");
  roof->transform().SetParent(&car->transform(), false);
  roof->transform().SetLocalPosition({0, 1, 0});
  // The car has no collider of its own, so a ray straight down at x = 0 can only meet the roof.
  roof->AddComponent<BoxCollider2D>()->size = {1, 0.2f};
  GameObject* wall = StaticBox({10, 0}, {1, 4}, 0, "Wall");
  FixedSteps(1);

  auto* roofCollider = roof->GetComponent<BoxCollider2D>();
  EXPECT_EQ(roofCollider->attachedRigidbody(), rb);
  RaycastHit2D hit = Physics2D::Raycast({0, 20}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, roofCollider);
  EXPECT_EQ(hit.rigidbody, rb);
  // The roof's centre is 1 above the car and its half height is 0.1, hence 1.1. The car has
  // already fallen for one step, so the check uses its current height rather than 5.
  EXPECT_NEAR(hit.point.y, rb->position().y + 1.1f, 1e-3);  // fell with the car

  EXPECT_EQ(wall->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  wall->transform().SetPosition({20, 0, 0});
  FixedSteps(1);
  hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  // The wall is 1 wide, so its near face is half a unit before its new centre at 20. The ray runs
  // at height 0, well under the roof.
  EXPECT_NEAR(hit.point.x, 19.5f, 1e-3);
}

// A rider moved on its body by game code moves there, however its body moves meanwhile: the
// rider written, or put below another object on the body.
TEST_F(BodyTest, ARiderMovedOnItsBodyIsFoundAtItsNewPlace) {
  for (bool reparent : {false, true}) {
    Frame::ResetWorld();
    GameObject* car = GameObject::Create("Car");
    car->transform().SetLocalPosition({0, 5, 0});
    auto* rb = car->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* rack = GameObject::Create("Rack");
    rack->transform().SetParent(&car->transform(), false);
    rack->transform().SetLocalPosition({3, 0, 0});
    GameObject* roof = GameObject::Create("Roof");
    roof->transform().SetParent(&car->transform(), false);
    roof->transform().SetLocalPosition({0, 1, 0});
    roof->AddComponent<BoxCollider2D>()->size = {1, 0.2f};
    for (int i = 0; i < 3; ++i) {
      // Writing the body's transform, even with the same angles, makes it count as moved by game
      // code. The rider's own change must be noticed on top of that.
      car->transform().SetLocalEulerAngles({0, 0, 0});  // the body written every step
      FixedSteps(1);
    }
    // Both branches put the roof at (3, 1) on the car: reparenting keeps the local (0, 1) and the
    // rack adds (3, 0).
    if (reparent) roof->transform().SetParent(&rack->transform(), false);
    else roof->transform().SetLocalPosition({3, 1, 0});
    // The body moves before the same step as the rider, so the rider's move must not be mistaken
    // for being carried along. The roof's top ends at 6 + 1 + 0.1 = 7.1.
    car->transform().SetLocalPosition({0, 6, 0});
    FixedSteps(1);
    RaycastHit2D hit = Physics2D::Raycast({3, 20}, {0, -1});
    ASSERT_TRUE(hit) << "reparent " << reparent;
    EXPECT_NEAR(hit.point.y, 7.1f, 1e-3) << "reparent " << reparent;
    // Nothing may be left at the old place over x = 0; the rack and the car have no colliders to
    // be hit there.
    EXPECT_FALSE(Physics2D::Raycast({0, 20}, {0, -1})) << "reparent " << reparent;
  }
}

TEST_F(BodyTest, DeactivatedObjectLeavesTheWorldAndReturnsWhereItsTransformIs) {
  Rigidbody2D* rb = Ball({0, 0});
  rb->gravityScale = 0;
  rb->SetVelocity({2, 0});
  FixedSteps(5);
  GameObject* go = rb->gameObject();
  go->SetActive(false);
  // The ball has glided to about x = 0.2, so this ray would cross it if it were still in the
  // world.
  EXPECT_FALSE(Physics2D::Raycast({-5, 0.1f}, {1, 0}, 20));
  go->transform().SetPosition({0, 10, 0});
  FixedSteps(5);
  go->SetActive(true);
  // The ray is cast before any further step: reactivation alone must make the ball findable at the
  // place written while it was inactive.
  RaycastHit2D hit = Physics2D::Raycast({-5, 10}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.rigidbody, rb);
  FixedSteps(1);
  EXPECT_EQ(rb->velocity(), Vector2(0, 0));  // back at rest
  EXPECT_NEAR(rb->position().y, 10, 1e-5);
}

TEST_F(BodyTest, LayerMatrixDecidesWhatCollides) {
  const int hazard = LayerMask::kHazard, path = LayerMask::NameToLayer("OpponentPath");
  struct Case {
    int groundLayer, ballLayer;
    bool ignoreDefaultHazard;
    bool rests;
  } cases[] = {{0, 0, false, true},
               {hazard, 0, false, true},
               {hazard, 0, true, false},
               {path, 0, false, false},
               {path, path, false, false}};
  for (const Case& c : cases) {
    Frame::ResetWorld();
    // This must follow the reset, which restores the default layer matrix and would undo it.
    if (c.ignoreDefaultHazard) Physics2D::IgnoreLayerCollision(0, hazard);
    FlatGround(c.groundLayer);
    Rigidbody2D* ball = Ball({0, 2});
    // The layer is set after the ball is built but before the first step, so the ball never
    // touches the ground under another layer.
    ball->gameObject()->layer = c.ballLayer;
    FixedSteps(60);
    EXPECT_EQ(ball->position().y > 0, c.rests)
        << "ground " << c.groundLayer << " ball " << c.ballLayer;
  }
  // A layer changed at run time takes effect at the next step.
  Frame::ResetWorld();
  FlatGround();
  Rigidbody2D* ball = Ball({0, 0.6f});
  FixedSteps(30);
  // The ball must be resting on the road first, so that the later fall is due to the layer change
  // alone.
  ASSERT_GT(ball->position().y, 0);
  ball->gameObject()->layer = path;
  FixedSteps(30);
  EXPECT_LT(ball->position().y, 0);
  // A reset brings the default matrix back.
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, hazard));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, path));
}

TEST_F(BodyTest, MassFieldSetsTheBodyMassWhateverTheDensity) {
  Rigidbody2D* light = Ball({0, 0}, 0.5f, "Light");
  Rigidbody2D* heavy = Ball({5, 0}, 0.5f, "Heavy");
  heavy->mass = 10;
  heavy->gameObject()->GetComponent<CircleCollider2D>()->density = 7;
  for (Rigidbody2D* rb : {light, heavy}) rb->gravityScale = 0;
  // The step brings the mass, density and gravity fields into the bodies before the impulses are
  // applied.
  FixedSteps(1);
  light->AddForce({1, 0}, ForceMode2D::Impulse);
  heavy->AddForce({1, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(light->velocity().x, 1, 1e-5);
  // Speed gained is impulse over mass: 1 / 10 = 0.1. Mass taken from the density would be about 7
  // * 0.785 = 5.5 and give about 0.18. The velocity is read without another step, as an impulse
  // acts at once.
  EXPECT_NEAR(heavy->velocity().x, 0.1f, 1e-5);
}

TEST_F(BodyTest, SceneFileBuildsBodiesFromTextBodyTypes) {
  Json doc = Json::parse(R"({"version": 1, "objects": [
    {"name": "Crate", "position": [0, 3, 0], "components": [
      {"type": "Rigidbody2D", "bodyType": "kinematic", "mass": 3, "gravityScale": 0.5},
      {"type": "BoxCollider2D", "size": [2, 1], "friction": 0.8}]}]})");
  SceneLoader::LoadSceneJson(doc, "inline", 1);
  auto* rb = GameObject::Find("Crate")->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FLOAT_EQ(rb->mass, 3);
  FixedSteps(5);
  EXPECT_EQ(rb->position(), Vector2(0, 3));
  RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -1});
  ASSERT_TRUE(hit);
  // The box is 1 high and centred at 3, so its top is at 3.5; the body, being kinematic, has not
  // fallen.
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3);

  Json bad = Json::parse(R"({"version": 1, "objects": [
    {"name": "X", "components": [{"type": "Rigidbody2D", "bodyType": "floating"}]}]})");
  // An unknown body type must stop the load with an error rather than fall back to a default.
  EXPECT_THROW(SceneLoader::LoadSceneJson(bad, "bad", 1), SceneError);
}

}  // namespace
}  // namespace overhill::test
