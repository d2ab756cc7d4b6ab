/*
 * Runs a countdown timer against a text label and checks when it ends, what the label reads and
 * that a pause holds it. Time advances mostly in fixed steps of 0.02 s, so the rounding points can
 * be approached from either side. MakeTimer puts label and timer on one object and keeps the label
 * for the checks.
 */
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/Timer.h"
#include "platform/widgets/Text.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class Countdown : public TestWorld {
 protected:
  Timer* MakeTimer(int seconds, bool start = true) {
    GameObject* go = GameObject::Create("Time");
    label = go->AddComponent<Text>();
    Timer* t = go->AddComponent<Timer>();
    t->totalseconds = seconds;
    if (start) t->StartTimer();
    return t;
  }
  // Fixed steps until the timer stops, at most limit; returns the counted time then.
  float RunOut(Timer* t, int limit = 100000) {
    // The limit ends the loop even if the timer never stops; the checks on the returned time then
    // fail instead of hanging.
    for (int i = 0; i < limit && t->timerActive; ++i) Step(1, Time::fixedDeltaTime);
    return t->timeSpend;
  }
  Text* label = nullptr;
};

TEST_F(Countdown, CountedTimeIsRoundedHalfToEvenBeforeItIsSubtracted) {
  struct Case { int duration; float endsAt; };
  // At 29.5 s the count rounds to the even 30 and a 30 s timer ends. At 30.5 s it also rounds to
  // 30, which leaves a 31 s timer one second, so that one ends a step later at 30.52. A zero
  // duration ends on the first step.
  for (Case c : {Case{30, 29.5f}, Case{31, 30.52f}, Case{0, 0.02f}}) {
    SCOPED_TRACE(c.duration);
    Frame::ResetWorld();
    Timer* t = MakeTimer(c.duration);
    Step(1, Time::fixedDeltaTime);
    EXPECT_EQ(label->text, Timer::Format(std::chrono::seconds(c.duration)));
    EXPECT_NEAR(RunOut(t), c.endsAt, 0.021f);
    EXPECT_EQ(t->_newTime.count(), 0);
    EXPECT_TRUE(Logged("timer Finished successfully.."));
  }
}

TEST_F(Countdown, LabelTurnsOverAtTheHalfSecondPoints) {
  Timer* t = MakeTimer(30);
  // The two checks stand at 0.48 s, which rounds to 0, and 0.52 s, which rounds to 1, so neither
  // depends on the exact tie at 0.5.
  for (int i = 0; i < 24; ++i) Step(1, Time::fixedDeltaTime);  // 0.48 s
  EXPECT_EQ(label->text, "00:30");
  for (int i = 0; i < 2; ++i) Step(1, Time::fixedDeltaTime);   // 0.52 s
  EXPECT_EQ(label->text, "00:29");
  EXPECT_TRUE(t->timerActive);
}

TEST_F(Countdown, MinutesAndSecondsOnly) {
  struct Case { long long seconds; const char* text; };
  // Whole hours are dropped: 3725 s is 1 h 2 min 5 s and reads 02:05.
  for (Case c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{61, "01:01"}, Case{3599, "59:59"},
                 Case{3600, "00:00"}, Case{3725, "02:05"}}) {
    EXPECT_EQ(Timer::Format(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
  }
}

TEST_F(Countdown, HoldsWhileTheSessionIsPaused) {
  // Until it counts, the label shows the whole duration.
  Timer* t = MakeTimer(30, /*start=*/false);
  // A placeholder proves that the timer itself writes the label before it is started.
  label->text = "--:--";
  StepSeconds(1);
  EXPECT_EQ(label->text, "00:30");
  t->StartTimer();
  GameManager::isPause = true;
  StepSeconds(5);
  EXPECT_EQ(t->timeSpend, 0);
  EXPECT_EQ(label->text, "00:30");
  GameManager::isPause = false;
  StepSeconds(1);
  EXPECT_NEAR(t->timeSpend, 1, 0.03f);
}

}  // namespace
}  // namespace overhill::test
