/*
 * Checks the sprung wheel joints of a two-wheeled car by stepping the physics world and measuring
 * how far the back wheel strays from its anchor. Each test calls Build first, which fills the
 * pointers the assertions read, and then lets FixedSteps move the bodies. A held body keeps the
 * anchors still, so those tests see the joints alone; a free one drives or drops on flat ground.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PhysicsTest.h"

namespace overhill::test {
namespace {

class WheelJointTest : public PhysicsTest {
 protected:
  // A body with a back and a front wheel hanging 1 m below it on sprung axles; `wheel` and
  // `joint` are the back ones.
  void Build(bool bodyHeld) {
    GameObject* go = GameObject::Create("Car");
    go->transform().SetLocalPosition({0, 5, 0});
    body = go->AddComponent<Rigidbody2D>();
    body->mass = 20;
    go->AddComponent<BoxCollider2D>()->size = {2, 0.4f};
    for (float x : {-kAxle, kAxle}) {
      Rigidbody2D* w = Ball({x, -1}, 0.4f, x < 0 ? "BackWheel" : "FrontWheel", &go->transform());
      auto* j = go->AddComponent<WheelJoint2D>();
      j->connectedBody = w;
      // Anchor and wheel start at the same point, so the spring is at rest and WheelDrop begins
      // near 0.
      j->anchor = {x, -1};
      j->suspension.frequency = 4;
      if (x < 0) {
        wheel = w;
        joint = j;
      } else {
        frontJoint = j;
      }
    }
    body->SetKinematic(bodyHeld);
  }
  float WheelDrop() const {
    const Transform& t = body->transform();
    // Worked out from the body's present transform, so the distance stays right after the car has
    // moved; the local point must match the back anchor set in Build.
    const Vector3 anchor = t.TransformPoint({-kAxle, -1, 0});
    return glm::length(wheel->position() - Vector2{anchor.x, anchor.y});
  }

  static constexpr float kAxle = 0.8f;

  Rigidbody2D* body = nullptr;
  Rigidbody2D* wheel = nullptr;
  WheelJoint2D* joint = nullptr;
  WheelJoint2D* frontJoint = nullptr;
};

TEST_F(WheelJointTest, DisabledJointFreesTheWheelAndEnablingPullsItBack) {
  Build(true);
  FixedSteps(50);
  EXPECT_TRUE(joint->connected());
  EXPECT_LT(WheelDrop(), 0.2f);  // hangs on the spring
  joint->SetEnabled(false);
  EXPECT_FALSE(joint->connected());
  FixedSteps(40);
  EXPECT_GT(WheelDrop(), 2);  // falls away
  // The held body's anchor is at (-0.8, 4), so this puts the wheel about 1.12 m away and only a
  // working spring brings it under 0.2.
  wheel->transform().SetPosition({0.2f, 3.5f, 0});
  joint->SetEnabled(true);
  FixedSteps(100);
  EXPECT_LT(WheelDrop(), 0.2f);
}

TEST_F(WheelJointTest, MotorDrivesTheCarAlongTheGround) {
  FlatGround();
  Build(false);
  joint->useMotor = true;
  joint->motor = {-720, 200};  // clockwise: rolls to +x
  FixedSteps(150);
  EXPECT_GT(body->position().x, 3);
  EXPECT_NEAR(joint->jointSpeed(), -720, 40);
}

TEST_F(WheelJointTest, ANewAxisOnOneJointDoesNotDelayTheOthersChanges) {
  Build(true);
  FixedSteps(10);
  joint->suspension.angle = 80;  // a new axis rebuilds the back joint
  frontJoint->useMotor = true;
  frontJoint->motor = {-720, 200};
  FixedSteps(1);
  EXPECT_LT(frontJoint->jointSpeed(), -1);  // the front motor ran in this very step
  FixedSteps(30);
  EXPECT_TRUE(joint->connected());
  EXPECT_LT(WheelDrop(), 0.3f);
}

TEST_F(WheelJointTest, DeactivatedCarComesBackWithItsWheelJoined) {
  FlatGround();
  Build(false);
  FixedSteps(50);
  GameObject* car = body->gameObject();
  car->SetActive(false);
  EXPECT_FALSE(joint->connected());
  car->transform().SetPosition({20, 5, 0});
  car->SetActive(true);
  FixedSteps(50);
  EXPECT_TRUE(joint->connected());
  EXPECT_NEAR(body->position().x, 20, 0.1f);
  EXPECT_LT(WheelDrop(), 0.3f);
}

}  // namespace
}  // namespace overhill::test
