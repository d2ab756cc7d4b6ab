// Bodies are drawn between their last two fixed steps, so 50 Hz physics moves evenly in a
// 60 Hz picture, while game logic keeps reading the stepped transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PhysicsTest.h"
#include "platform/engine/Frame.h"

namespace overhill::test {
namespace {

class DrawnMotion : public PhysicsTest {
 protected:
  // A ball gliding right at 10 m/s with nothing to slow it, and a marker riding on it.
  void SetUp() override {
    PhysicsTest::SetUp();
    ball = Ball({0, 5});
    ball->gravityScale = 0;
    ball->angularDamping = 0;
    ball->SetVelocity({10, 0});
    rider = GameObject::Create("Rider");
    rider->transform().SetParent(&ball->transform(), false);
    rider->transform().SetLocalPosition({0, 1, 0});
  }

  struct Sample {
    float steppedX, drawnX, riderX;
  };
  Sample Frame60() {
    Step(1, 1.f / 60);
    Sample s{ball->transform().position().x, 0, 0};
    const Frame::DrawnPlacement drawn;
    s.drawnX = ball->transform().position().x;
    s.riderX = rider->transform().position().x;
    return s;
  }

  // The largest departure of a per-frame step from the mean step, as a share of the mean.
  static float Unevenness(const std::vector<float>& xs) {
    std::vector<float> d;
    for (std::size_t i = 1; i < xs.size(); ++i) d.push_back(xs[i] - xs[i - 1]);
    float mean = 0;
    for (float v : d) mean += v;
    mean /= static_cast<float>(d.size());
    float worst = 0;
    for (float v : d) worst = std::max(worst, std::abs(v - mean) / mean);
    return worst;
  }

  Rigidbody2D* ball = nullptr;
  GameObject* rider = nullptr;
};

TEST_F(DrawnMotion, ConstantSpeedIsDrawnInEvenStepsWhileTheSteppedPoseJudders) {
  Step(6, 1.f / 60);  // under way
  std::vector<float> stepped, drawn, riders;
  for (int i = 0; i < 60; ++i) {
    const Sample s = Frame60();
    stepped.push_back(s.steppedX);
    drawn.push_back(s.drawnX);
    riders.push_back(s.riderX);
  }
  EXPECT_LT(Unevenness(drawn), 0.10f);
  EXPECT_LT(Unevenness(riders), 0.10f);
  // Without the drawing's placement every sixth frame shows no step at all.
  EXPECT_GT(Unevenness(stepped), 0.9f);
  // 10 m/s drawn at 60 frames a second.
  EXPECT_NEAR((drawn.back() - drawn.front()) / 59, 10.f / 60, 1e-3);
}

TEST_F(DrawnMotion, DrawingLeavesTheSteppedPoseAndTheVersionsAsTheyWere) {
  Step(7, 1.f / 60);
  const Vector3 before = ball->transform().position();
  const unsigned version = ball->transform().version();
  const unsigned riderVersion = rider->transform().version();
  {
    const Frame::DrawnPlacement drawn;
    // Drawn a little behind the last step, between it and the one before.
    EXPECT_LT(ball->transform().position().x, before.x);
    EXPECT_GT(ball->transform().position().x, before.x - 10 * Time::fixedDeltaTime - 1e-4f);
    EXPECT_NEAR(rider->transform().position().x, ball->transform().position().x, 1e-4);
  }
  EXPECT_EQ(ball->transform().position(), before);
  EXPECT_EQ(ball->position().x, before.x);
  EXPECT_EQ(ball->transform().version(), version);
  EXPECT_EQ(rider->transform().version(), riderVersion);
  EXPECT_NEAR(rider->transform().position().x, before.x, 1e-4);
}

TEST_F(DrawnMotion, ABodyPutSomewhereIsDrawnThereNotSweptAcross) {
  Step(7, 1.f / 60);
  // Game code between frames, then after the next step (the usual case).
  ball->transform().SetPosition({-20, 5, 0});
  {
    const Frame::DrawnPlacement drawn;
    EXPECT_EQ(ball->transform().position().x, -20);
  }
  while (Frame::lastFixedSteps() == 0) Step(1, 1.f / 60);
  const Frame::DrawnPlacement drawn;
  EXPECT_GE(ball->transform().position().x, -20);
  EXPECT_LE(ball->transform().position().x, -20 + 10 * Time::fixedDeltaTime + 1e-4f);
  EXPECT_EQ(ball->drawnPosition().x, ball->transform().position().x);
}

}  // namespace
}  // namespace overhill::test
