/*
 * Runs tweens on game objects in a test world, steps time frame by frame, and compares transforms,
 * callbacks and the number of live tweens with values worked out by hand. A static call on a
 * target starts a tween, chained setters shape it before the next frame, and the test then lets
 * time pass and reads the target back. Where an exact half-way value is checked the ease is
 * linear, so that elapsed time maps straight to distance. Live tweens are counted across the whole
 * world, not per target.
 */
#include <functional>

#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

namespace overhill {
namespace {

using test::TestWorld;

class TweenTest : public TestWorld {
 protected:
  // Frames of 0.1 s make the timeline easy to read.
  void Seconds(float s) { StepSeconds(s, 0.1f); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, EachTargetEndsOnItsValue) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> start;
    std::function<Vector3(GameObject*)> read;
    Vector3 expected;
  };
  const Case cases[] = {
      {"MoveLocal", [](GameObject* go) { Tween::MoveLocal(go, {1, 2, 3}, 1); },
       [](GameObject* go) { return go->transform().localPosition(); }, {1, 2, 3}},
      // One axis only: the others keep the start values (1, 1, 1).
      {"MoveLocalX", [](GameObject* go) { Tween::MoveLocalX(go, 1500, 1); },
       [](GameObject* go) { return go->transform().localPosition(); }, {1500, 1, 1}},
      {"MoveLocalY", [](GameObject* go) { Tween::MoveLocalY(go, -40, 1); },
       [](GameObject* go) { return go->transform().localPosition(); }, {1, -40, 1}},
      // World moves under a parent at (10, 0, 0) scaled by 2.
      {"Move", [](GameObject* go) { Tween::Move(go, {20, 4, 0}, 1); },
       [](GameObject* go) { return go->transform().position(); }, {20, 4, 0}},
      {"MoveY", [](GameObject* go) { Tween::MoveY(go, 7, 1); },
       [](GameObject* go) { return go->transform().position(); }, {12, 7, 2}},
      {"Scale", [](GameObject* go) { Tween::Scale(go, {1.2f, 1.2f, 1.2f}, 1); },
       [](GameObject* go) { return go->transform().localScale(); }, {1.2f, 1.2f, 1.2f}},
      {"ScaleX", [](GameObject* go) { Tween::ScaleX(go, 0, 1); },
       [](GameObject* go) { return go->transform().localScale(); }, {0, 1, 1}},
      {"Rotate absolute", [](GameObject* go) { Tween::Rotate(go, {0, 0, 110}, 1); },
       [](GameObject* go) { return go->transform().localEulerAngles(); }, {0, 0, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* go = GameObject::Create("Target");
    go->transform().SetParent(&parent->transform(), false);
    // Set after parenting, so it counts in the parent's space: the world position is 10 + 2 * 1 =
    // 12 on x and 2 on y and z, which is why MoveY to 7 expects (12, 7, 2).
    go->transform().SetLocalPosition({1, 1, 1});
    c.start(go);
    EXPECT_TRUE(Tween::IsTweening(go));
    Seconds(1.05f);
    ExpectNear(c.read(go), c.expected);
    EXPECT_FALSE(Tween::IsTweening(go));
    EXPECT_EQ(Tween::ActiveCount(), 0) << "finished tweens are dropped";
  }
}

TEST_F(TweenTest, ToTweenReadsItsStartWhenTheDelayEnds) {
  GameObject* go = GameObject::Create();
  Tween::MoveLocalX(go, 10, 1).SetDelay(1).SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0) << "nothing moves during the delay";
  // Moving the target during the delay shows when the start is read. Read at the delay's end it is
  // 4, so half way is 4 + (10 - 4) * 0.5 = 7; read at creation it would be 0 and give 5.
  go->transform().SetLocalPosition({4, 0, 0});
  Seconds(1.0f);  // half way through the play
  EXPECT_NEAR(go->transform().localPosition().x, 7, 1e-3f);
}

TEST_F(TweenTest, FromTweenJumpsAtOnceThenReturnsAfterItsDelay) {
  GameObject* card = GameObject::Create("Card");
  card->transform().SetLocalPosition({200, 5, 0});
  Tween::MoveLocalX(card, -1500, 0.5f).From().SetDelay(3);
  // No frame has run yet, so the jump comes from the calls above, and the old x of 200 becomes the
  // end. The delay holds back only the return, which runs from 3 s to 3.5 s.
  EXPECT_FLOAT_EQ(card->transform().localPosition().x, -1500);
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(card->transform().localPosition().x, -1500);
  Seconds(0.7f);
  ExpectNear(card->transform().localPosition(), {200, 5, 0});
}

TEST_F(TweenTest, YoyoGoesThereAndBackThenCompletesOnce) {
  GameObject* go = GameObject::Create();
  int completions = 0;
  Tween::Scale(go, {2, 2, 2}, 1)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  // Two yoyo loops make one trip out and one back: 2 at 1 s, 1.5 at 1.5 s, and 1 again from 2 s.
  // The callback belongs to the whole tween, not to each loop.
  Seconds(1.0f);
  EXPECT_NEAR(go->transform().localScale().x, 2, 1e-3f);
  Seconds(0.5f);
  EXPECT_NEAR(go->transform().localScale().x, 1.5f, 1e-3f);
  Seconds(0.6f);
  EXPECT_NEAR(go->transform().localScale().x, 1, 1e-3f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsTweening(go));
}

TEST_F(TweenTest, InfiniteLoopRunsUntilKilledAndStaysWhereItWas) {
  GameObject* go = GameObject::Create();
  int completions = 0;
  Tween::Scale(go, {1.2f, 1.2f, 1.2f}, 1)
      .SetLoops(-1, LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  // Ten loops, an even number, end back at scale 1, so 0.3 s later the target is part way up
  // again. A whole number of seconds would land on 1 or 1.2 and fail the strict bounds below.
  Seconds(10.3f);
  EXPECT_TRUE(Tween::IsTweening(go));
  const float x = go->transform().localScale().x;
  EXPECT_GT(x, 1.f);
  EXPECT_LT(x, 1.2f);
  EXPECT_EQ(Tween::Kill(go), 1);
  Seconds(1);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, x);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillLeavesTheTargetCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    float delay;
    bool complete;
    float expectedX;
    int expectedCallbacks;
  };
  // Killed or completed half a second in: mid-play without delay, still waiting with delay 1.
  const Case cases[] = {
      {"kill mid-play", 0, false, 5, 0},
      {"complete mid-play", 0, true, 10, 1},
      {"kill in delay", 1, false, 0, 0},
      {"complete in delay", 1, true, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create();
    int callbacks = 0;
    Tween::MoveLocalX(go, 10, 1).SetDelay(c.delay).SetEase(Ease::Linear).OnComplete([&] {
      ++callbacks;
    });
    Seconds(0.5f);
    // No frame runs between this call and the checks, so Kill itself must do the jump and the
    // callback. A plain kill leaves 10 * 0.5 = 5 in mid-play and 0 in the delay; completing skips
    // whatever is left of both.
    Tween::Kill(go, c.complete);
    EXPECT_NEAR(go->transform().localPosition().x, c.expectedX, 1e-3f);
    EXPECT_EQ(callbacks, c.expectedCallbacks);
    Seconds(2);
    EXPECT_NEAR(go->transform().localPosition().x, c.expectedX, 1e-3f) << "nothing runs on";
    EXPECT_EQ(callbacks, c.expectedCallbacks);
    Destroy(go);
  }
}

TEST_F(TweenTest, RealtimeTweensRunAtTimeScaleZero) {
  GameObject* real = GameObject::Create("Real");
  GameObject* scaled = GameObject::Create("Scaled");
  Tween::MoveLocalX(real, 1, 1).SetRealtime();
  Tween::MoveLocalX(scaled, 1, 1);
  Time::timeScale = 0;
  // Twelve frames give 1.2 s of real time, enough for the realtime tween to finish. The scaled one
  // gets no time but stays alive, and finishes once the clock runs again.
  Step(12, 0.1f);
  EXPECT_FLOAT_EQ(real->transform().localPosition().x, 1);
  EXPECT_FLOAT_EQ(scaled->transform().localPosition().x, 0);
  EXPECT_TRUE(Tween::IsTweening(scaled));
  Time::timeScale = 1;
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(scaled->transform().localPosition().x, 1);
}

TEST_F(TweenTest, RotationsInterpolateEulerAngles) {
  struct Case {
    const char* name;
    Vector3 start;
    Vector3 euler;
    RotateMode mode;
    Vector3 half;  // after half the (linear) duration
    Vector3 end;
  };
  // Angles are read back unwrapped, so an end of 370 is not the same as 10. The shortest way from
  // 110 to -110 is -220 + 360 = 140 forwards, through 180 to 250. Absolute from 350 to 10 turns by
  // -340, so half way is 350 - 170 = 180.
  const Case cases[] = {
      // A relative full turn spins once instead of standing still.
      {"relative 360 about y", {0, 0, 0}, {0, 360, 0}, RotateMode::Relative, {0, 180, 0}, {0, 360, 0}},
      {"relative from a start", {0, 0, 30}, {0, 0, -90}, RotateMode::Relative, {0, 0, -15}, {0, 0, -60}},
      // Shortest path wraps each angle: 350 to 10 goes forwards by 20.
      {"shortest across 0", {0, 0, 350}, {0, 0, 10}, RotateMode::Shortest, {0, 0, 360}, {0, 0, 370}},
      {"shortest backwards", {0, 0, 110}, {0, 0, -110}, RotateMode::Shortest, {0, 0, 180}, {0, 0, 250}},
      // Absolute moves by the plain difference, the long way if need be.
      {"absolute 350 to 10", {0, 0, 350}, {0, 0, 10}, RotateMode::Absolute, {0, 0, 180}, {0, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create();
    go->transform().SetLocalEulerAngles(c.start);
    Tween::Rotate(go, c.euler, 1, c.mode).SetEase(Ease::Linear);
    Seconds(0.5f);
    ExpectNear(go->transform().localEulerAngles(), c.half, 1e-2f);
    Seconds(0.6f);
    ExpectNear(go->transform().localEulerAngles(), c.end, 1e-2f);
    Destroy(go);
  }
}

TEST_F(TweenTest, CompletionCallbacksChainLegs) {
  // A sideways swing: each leg starts the next from its completion callback.
  GameObject* swing = GameObject::Create("Swing");
  const float legs[] = {110, 0, -110, 0};
  int leg = 0;
  // The lambda holds next, leg, legs and swing by reference, so they must outlive any leg that can
  // still complete. The index wraps after four legs, so the chain has no end of its own.
  std::function<void()> next = [&] {
    Tween::Rotate(swing, {0, 0, legs[leg++ % 4]}, 3, RotateMode::Shortest)
        .SetEase(Ease::Linear)
        .OnComplete(next);
  };
  next();
  const float expected[] = {110, 0, -110};
  for (float e : expected) {
    Seconds(3);
    // A leg turns 110 / 3 degrees a second, about 3.7 a frame, so a tolerance of 0.01 also catches
    // a leg that starts one frame late. DeltaAngle treats angles a full turn apart as equal.
    EXPECT_NEAR(math::DeltaAngle(swing->transform().localEulerAngles().z, e), 0, 0.01f);
  }
  // Completing by target ends the running leg (half way back to 0); the leg its callback
  // starts runs on.
  Seconds(1.5f);
  Tween::Kill(swing, true);
  EXPECT_NEAR(math::DeltaAngle(swing->transform().localEulerAngles().z, 0), 0, 1e-3f);
  EXPECT_TRUE(Tween::IsTweening(swing));
  // Without the complete flag no callback runs, so no new leg starts and the chain stops before
  // the locals it refers to go out of scope.
  Tween::Kill(swing);
}

TEST_F(TweenTest, DestroyedTargetsEndQuietly) {
  GameObject* go = GameObject::Create();
  GameObject* owner = GameObject::Create("Owner");
  int callbacks = 0, updates = 0;
  Tween::MoveLocalX(go, 10, 1).OnComplete([&] { ++callbacks; });
  Tween::Value(owner, 0, 1, 1, [&](float) { ++updates; }).OnComplete([&] { ++callbacks; });
  Step(2, 0.1f);
  Destroy(go);
  Destroy(owner);
  Step(1, 0.1f);  // destruction happens at the frame's end
  const int updatesBefore = updates;
  Seconds(2);
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(updates, updatesBefore);
}

TEST_F(TweenTest, ValueTweenReportsEveryFrameAndEndsOnItsValue) {
  GameObject* handler = GameObject::Create("Handler");
  std::vector<float> seen;
  Tween::Value(handler, 0, 180, 2, [&](float v) { seen.push_back(v); })
      .SetDelay(0.5f)
      .SetEase(Ease::OutExpo);
  Seconds(0.4f);
  EXPECT_TRUE(seen.empty()) << "nothing is reported during the delay";
  Seconds(2.2f);
  // Two seconds of play at 0.1 s a frame give about 20 reports. Stopping here when there are too
  // few also keeps back() from being called on an empty vector.
  ASSERT_GE(seen.size(), 15u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(seen.back(), 180);
}

TEST_F(TweenTest, PunchScaleSwingsAndSettlesWhereItWas) {
  GameObject* go = GameObject::Create();
  go->transform().SetLocalScale({2, 2, 2});
  Tween::PunchScale(go, {0.1f, 0.1f, 0.1f}, 1, 1, 1);
  float maxX = 0;
  // The swing ends where it began, so only a maximum taken frame by frame shows that it happened.
  // It may not pass 2 + 0.1 = 2.1.
  for (int i = 0; i < 10; ++i) {
    Step(1, 0.1f);
    maxX = std::max(maxX, go->transform().localScale().x);
  }
  EXPECT_GT(maxX, 2.03f);
  EXPECT_LE(maxX, 2.1f);
  Step(1, 0.1f);
  ExpectNear(go->transform().localScale(), {2, 2, 2});
  EXPECT_FALSE(Tween::IsTweening(go));
}

TEST_F(TweenTest, ResetDropsEveryTween) {
  GameObject* go = GameObject::Create();
  // A loop count of -1 never finishes by itself, so only the reset can bring the count to 0.
  Tween::MoveLocalX(go, 10, 1).SetLoops(-1);
  Frame::ResetWorld();
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace overhill
