/*
 * Checks a chase camera against a target that is still, moved by hand or driven by physics. SetUp
 * prepares the camera while its object is inactive, so each test starts from a camera that has
 * just woken without a target. A test then sets the target and steps frames, and reads the
 * camera's position and the z of its offset, which shrinks in size as the camera flies in.
 */
#include <gtest/gtest.h>

#include "driving/CamFollow2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class Chase : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    target = GameObject::Create("Car");
    target->transform().SetPosition({10, 3, 0});
    // As a scene file would: the offset is set before the camera wakes.
    GameObject* rig = GameObject::Create("Cam");
    rig->SetActive(false);
    cam = rig->AddComponent<CamFollow2D>();
    cam->offset = {2, 1, 0};
    rig->SetActive(true);
  }
  GameObject* target = nullptr;
  CamFollow2D* cam = nullptr;
};

TEST_F(Chase, WakesFarAwayAndFollowsLookingTwoUnitsAhead) {
  // SetUp gave z as 0 and waking replaced it, while x and y stay 2 and 1: hence 10 + 2 = 12 and 3
  // + 1 = 4 below.
  EXPECT_EQ(cam->offset.z, CamFollow2D::kStartDistance);
  EXPECT_EQ(CamFollow2D::instance.get(), cam);
  cam->target = target;
  Step();
  // At 60 frames a second the camera sits on target + offset.
  EXPECT_NEAR(cam->transform().position().x, 12, 1e-4);
  EXPECT_NEAR(cam->transform().position().y, 4, 1e-4);
  // The point looked at takes the offset's x but not its y: the camera is at height 4, the point
  // at the target's 3.
  EXPECT_EQ(cam->targetPosFlattened, Vector3(12, 3, 0));
  const Vector3 forward = cam->transform().forward();
  const Vector3 toPoint = glm::normalize(Vector3(12, 3, 0) - cam->transform().position());
  EXPECT_GT(glm::dot(forward, toPoint), 0.9999f);
}

TEST_F(Chase, FliesInToTwelveUnitsInAboutTwoAndThreeQuarterSecondsAndStaysThere) {
  cam->target = target;
  StepSeconds(2.6f);
  EXPECT_LT(cam->offset.z, -12);
  StepSeconds(0.2f);
  EXPECT_EQ(cam->offset.z, -12);
  // A further minute shows that the distance holds exactly and does not creep past -12.
  StepSeconds(60);
  EXPECT_EQ(cam->offset.z, -12);
}

TEST_F(Chase, StopsDeadWithoutATargetAndClosesInWhenFinished) {
  cam->target = target;
  StepSeconds(3);
  cam->StopCam();
  const Vector3 frozen = cam->transform().position();
  target->transform().SetPosition({50, 3, 0});
  StepSeconds(1);
  EXPECT_EQ(cam->transform().position(), frozen);

  cam->target = target;
  cam->follow = false;
  StepSeconds(2);
  const Vector3 p = cam->transform().position();
  EXPECT_EQ(p.x, frozen.x);
  EXPECT_GT(p.z, frozen.z);
  EXPECT_LT(p.z, 0);
}

TEST_F(Chase, FollowsABodyWhereItIsDrawnSoTheViewMovesEvenly) {
  auto* body = target->AddComponent<Rigidbody2D>();
  target->AddComponent<CircleCollider2D>();
  body->gravityScale = 0;
  body->SetVelocity({6, 0});
  cam->target = target;
  StepSeconds(3);  // flown in
  std::vector<float> steps;
  float last = cam->transform().position().x;
  for (int i = 0; i < 30; ++i) {
    Step();
    steps.push_back(cam->transform().position().x - last);
    last = cam->transform().position().x;
  }
  // At 6 units a second each of the 60 frames moves 0.1, and a tenth of that, 0.01, is allowed
  // either way.
  for (float s : steps) EXPECT_NEAR(s, 6.f / 60, 0.1f * 6 / 60);
  // Game logic still reads the stepped pose: a little ahead of the drawn one.
  EXPECT_GE(target->transform().position().x + 2, cam->transform().position().x);
}

}  // namespace
}  // namespace overhill::test
