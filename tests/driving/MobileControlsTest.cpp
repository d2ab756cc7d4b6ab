/*
 * Feeds button calls and key presses to MobileControls and reads back the throttle and lean it
 * works out. Input only changes what is held; the values are read after a fixed step, so most
 * tests press, step and then compare. The throttle carries over from one step to the next and the
 * lean does not, which is why the order of presses and steps matters in the throttle tests. The
 * last two tests look at what the player sees: lit buttons and the notice for an empty tank.
 */
#include <gtest/gtest.h>

#include "driving/MobileControls.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PointerEvents.h"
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
      // One step for each reading, so that entry i is the throttle after i + 1 steps and the ramp
      // can be checked value by value.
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
  // Two steps after reaching 1 it is still 1: the build-up is capped.
  EXPECT_FLOAT_EQ(ramp[11], 1);
  mc->AccRelease();
  EXPECT_EQ(Throttle(1)[0], 0);
  mc->BrakePressed();
  EXPECT_EQ(Throttle(1)[0], -1);
}

TEST_F(Controls, AccelerateWinsOverBrakeAndClimbsFromFullReverse) {
  mc->BrakePressed();
  Throttle(3);
  // The brake is still held here. The climb starts from -1, so the first step gives -0.9, the
  // tenth 0 and the twentieth 1.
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
    // Every case sets both buttons, pressed or released, so that no hold is left over from the
    // case before.
    c.left ? mc->LeftLeanPress() : mc->LeftLeanRelease();
    c.right ? mc->RightLeanPress() : mc->RightLeanRelease();
    Step(1, Time::fixedDeltaTime);
    EXPECT_EQ(mc->GetLean(), c.lean) << c.left << c.right;
  }
}

// The keys hold the buttons: the same build-up, the same climb out of full reverse, the same
// immediate lean, on the arrows only (A is a flip).
TEST_F(Controls, DrivingKeysRampAsTheirButtonsDo) {
  struct Case { KeyCode gas, brake; };
  for (Case c : {Case{KeyCode::UpArrow, KeyCode::DownArrow}, Case{KeyCode::W, KeyCode::S}}) {
    SCOPED_TRACE(static_cast<int>(c.gas));
    Input::PressKey(c.gas);
    EXPECT_TRUE(MobileControls::DriveKeyHeld());
    auto ramp = Throttle(10);
    EXPECT_NEAR(ramp[0], 0.1f, 1e-5);
    EXPECT_FLOAT_EQ(ramp[9], 1);
    Input::ReleaseKey(c.gas);
    Input::PressKey(c.brake);
    EXPECT_EQ(Throttle(1)[0], -1);
    Input::ReleaseKey(c.brake);
    // No step runs between letting go of the brake and pressing gas, so the throttle is still -1
    // when the climb begins. A step with neither held would have set it to 0, as the end of this
    // loop shows.
    Input::PressKey(c.gas);
    ramp = Throttle(20);
    EXPECT_NEAR(ramp[0], -0.9f, 1e-5);
    EXPECT_NEAR(ramp[19], 1, 1e-5);
    Input::ReleaseKey(c.gas);
    EXPECT_EQ(Throttle(1)[0], 0);
    EXPECT_FALSE(MobileControls::DriveKeyHeld());
  }
  struct Lean { KeyCode key; float lean; };
  for (Lean l : {Lean{KeyCode::LeftArrow, -1}, Lean{KeyCode::RightArrow, 1}, Lean{KeyCode::A, 0},
                 Lean{KeyCode::D, 0}}) {
    Input::PressKey(l.key);
    Step(1, Time::fixedDeltaTime);
    EXPECT_EQ(mc->GetLean(), l.lean) << static_cast<int>(l.key);
    Input::ReleaseKey(l.key);
  }
}

// A key and a button held together are one hold: a lean on the screen with gas on the keys.
TEST_F(Controls, KeysAndButtonsHoldTogether) {
  mc->LeftLeanPress();
  Input::PressKey(KeyCode::W);
  auto ramp = Throttle(10);
  EXPECT_FLOAT_EQ(ramp[9], 1);
  EXPECT_EQ(mc->GetLean(), -1);
  Input::ReleaseKey(KeyCode::W);
  // The button takes over before any step sees gas released, so the throttle stays at 1 instead of
  // starting again at 0.1.
  mc->Accelerate();
  EXPECT_FLOAT_EQ(Throttle(1)[0], 1);  // still held by the button: no new build-up
  mc->AccRelease();
  mc->LeftLeanRelease();
}

TEST_F(Controls, AHeldKeyLightsItsButton) {
  // The buttons are children of the controls' object and carry the names of the actions whose keys
  // should light them.
  auto button = [&](const char* name) {
    GameObject* b = GameObject::Create(name);
    b->transform().SetParent(&mc->transform());
    return b->AddComponent<PointerEvents>();
  };
  PointerEvents* gas = button("Accelerate");
  PointerEvents* lean = button("LeanRight");
  Input::PressKey(KeyCode::W);
  Step(1);
  EXPECT_TRUE(gas->held());
  EXPECT_FALSE(lean->held());
  Input::ReleaseKey(KeyCode::W);
  Input::PressKey(KeyCode::A);  // a flip, not a lean
  Step(1);
  EXPECT_FALSE(gas->held());
  EXPECT_FALSE(lean->held());
  Input::ReleaseKey(KeyCode::A);
}

TEST_F(Controls, OutOfFuelNoticeIsTheFuelDisplaysFirstChild) {
  GameObject* display = GameObject::Create("Fuel");
  GameObject* notice = GameObject::Create("Notice");
  notice->transform().SetParent(&display->transform());
  notice->SetActive(false);
  GameObject* host = GameObject::Create("Host");
  // The host stays inactive until fuelui is set, so that the controls wake with their display in
  // place.
  host->SetActive(false);
  auto* controls = host->AddComponent<MobileControls>();
  controls->fuelui = display->AddComponent<Image>();
  host->SetActive(true);
  controls->ShowOutofFuelUI();
  EXPECT_TRUE(notice->activeSelf());
  // The notice does not go away by itself in this time; it takes the call to hide it.
  StepSeconds(3.5f);
  EXPECT_TRUE(notice->activeSelf());
  controls->HideOutofFuelUI();
  EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace overhill::test
