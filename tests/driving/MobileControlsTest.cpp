#include <gtest/gtest.h>

#include "driving/MobileControls.h"
#include "platform/widgets/Image.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class Controls : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    mc = GameObject::Create("Controls")->AddComponent<MobileControls>();
  }
  // The throttle after each of n fixed steps.
  std::vector<float> Throttle(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      Step(1, Time::fixedDeltaTime);
      out.push_back(mc->GetAcc());
    }
    return out;
  }
  MobileControls* mc = nullptr;
};

TEST_F(Controls, ThrottleBuildsUpByATenthAStepAndDropsAtOnceOnRelease) {
  EXPECT_EQ(MobileControls::instance.get(), mc);
  mc->Accelerate();
  auto ramp = Throttle(12);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(ramp[i], 0.1f * (i + 1), 1e-5) << i;
  EXPECT_FLOAT_EQ(ramp[9], 1);
  EXPECT_FLOAT_EQ(ramp[11], 1);
  mc->AccRelease();
  EXPECT_EQ(Throttle(1)[0], 0);
  mc->BrakePressed();
  EXPECT_EQ(Throttle(1)[0], -1);
}

TEST_F(Controls, AccelerateWinsOverBrakeAndClimbsFromFullReverse) {
  mc->BrakePressed();
  Throttle(3);
  mc->Accelerate();
  auto ramp = Throttle(20);
  EXPECT_NEAR(ramp[0], -0.9f, 1e-5);
  EXPECT_NEAR(ramp[9], 0, 1e-5);
  EXPECT_NEAR(ramp[19], 1, 1e-5);
}

TEST_F(Controls, LeanIsImmediateAndLeftWinsOverRight) {
  struct Case { bool left, right; float lean; };
  for (Case c : {Case{true, false, -1}, Case{false, true, 1}, Case{true, true, -1},
                 Case{false, false, 0}}) {
    c.left ? mc->LeftLeanPress() : mc->LeftLeanRelease();
    c.right ? mc->RightLeanPress() : mc->RightLeanRelease();
    Step(1, Time::fixedDeltaTime);
    EXPECT_EQ(mc->GetLean(), c.lean) << c.left << c.right;
  }
}

TEST_F(Controls, OutOfFuelNoticeIsTheFuelDisplaysFirstChild) {
  GameObject* display = GameObject::Create("Fuel");
  GameObject* notice = GameObject::Create("Notice");
  notice->transform().SetParent(&display->transform());
  notice->SetActive(false);
  GameObject* host = GameObject::Create("Host");
  host->SetActive(false);
  auto* controls = host->AddComponent<MobileControls>();
  controls->fuelui = display->AddComponent<Image>();
  host->SetActive(true);
  controls->ShowOutofFuelUI();
  EXPECT_TRUE(notice->activeSelf());
  StepSeconds(3.5f);
  EXPECT_TRUE(notice->activeSelf());
  controls->HideOutofFuelUI();
  EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace overhill::test
