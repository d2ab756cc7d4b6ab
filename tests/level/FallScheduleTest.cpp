// Planks timed to the run wait for it, and a continued run brings the ground around the start
// forward so that it falls before a short clock runs out, while bridges keep their times.
#include <gtest/gtest.h>

#include "level/AutoDestroy.h"
#include "level/FallSchedule.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class Falls : public TestWorld {
 protected:
  Ref<GameObject> Piece(const char* name, float duration, bool fromRunStart, bool fit) {
    GameObject* go = GameObject::Create(name);
    auto* a = go->AddComponent<AutoDestroy>();
    a->duration = duration;
    a->fromRunStart = fromRunStart;
    a->fitToSecondsLeft = fit;
    return Ref<GameObject>(go);
  }
};

TEST_F(Falls, AContinuedRunBringsTheFittedGroundForwardByTheSameAmount) {
  struct Case { float firstFall, secondsLeft, earlier; };
  const Case cases[] = {
      {12, 8, 12 - 8.f / 3},  // 8 s left: the first plank goes 2.7 s into the run
      {12, 20, 12 - 20.f / 3},
      {12, 30, 2},
      {12, 36, 0},            // early enough already: as in a fresh run
      {12, 0, 12},            // no seconds left: at once, never before the run
      {0, 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FallSchedule::EarlierBy(c.firstFall, c.secondsLeft), c.earlier, 1e-4f)
        << "first fall " << c.firstFall << " s, " << c.secondsLeft << " s left";
}

TEST_F(Falls, PiecesTimedToTheRunWaitForItThenFallOnTheirSchedule) {
  for (bool continued : {false, true}) {
    SCOPED_TRACE(continued ? "a continue with 9 s left" : "a fresh run");
    Ref<GameObject> first = Piece("FirstPlank", 12, true, true);
    Ref<GameObject> next = Piece("NextPlank", 12.6f, true, true);
    Ref<GameObject> bridge = Piece("Bridge", 14, true, false);
    Ref<GameObject> balloon = Piece("Balloon", 2, false, false);  // from its first frame
    StepSeconds(2.5f);  // an intro card, or a tutorial: nothing timed to the run has started
    EXPECT_FALSE(balloon);
    EXPECT_TRUE(first && next && bridge);

    FallSchedule::StartRun(continued, 9);
    FallSchedule::StartRun(continued, 9);  // a second start changes nothing
    // Fresh: the times as given. Continued: the fitted planks 9 s earlier (the first at a
    // third of the 9 s), keeping their gap; the bridge as given.
    const float shift = continued ? 9 : 0;
    StepSeconds(12 - shift - 0.1f);
    EXPECT_TRUE(first);
    StepSeconds(0.2f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(next);
    StepSeconds(0.6f);
    EXPECT_FALSE(next);
    EXPECT_TRUE(bridge);
    StepSeconds(14 - (12.7f - shift) - 0.1f);
    EXPECT_TRUE(bridge);
    StepSeconds(0.2f);
    EXPECT_FALSE(bridge);
  }
}

}  // namespace
}  // namespace overhill::test
