/*
 * Samples the easing functions directly, with no engine running. General rules are checked for
 * each value of the enum, exact points and overshoot for chosen curves, and names are checked both
 * from text and in a round trip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

namespace overhill {
namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps) {
  // Relies on the enum running from 0 up to Count without gaps, so a curve added before Count is
  // tested automatically.
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(easing::Name(ease)));
    EXPECT_EQ(easing::Evaluate(ease, 0), 0.f);
    EXPECT_EQ(easing::Evaluate(ease, 1), 1.f);
    // Out-of-range progress is held at the ends.
    EXPECT_EQ(easing::Evaluate(ease, -0.5f), 0.f);
    EXPECT_EQ(easing::Evaluate(ease, 1.5f), 1.f);
    // A seam in a piecewise curve shows as a jump between neighbouring samples.
    float previous = 0;
    for (int s = 1; s <= 2000; ++s) {
      const float v = easing::Evaluate(ease, s / 2000.f);
      ASSERT_TRUE(std::isfinite(v));
      // Neighbouring samples are 1/2000 apart, so the limit of 0.05 allows a slope of up to 100.
      // Steep curves pass and a break between two pieces does not.
      ASSERT_LT(std::abs(v - previous), 0.05f) << "at t=" << s / 2000.f;
      previous = v;
    }
  }
}

TEST(Ease, ShapesOfTheNamedCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values can be worked out by hand: OutQuad at 0.5 is 1 - 0.5² = 0.75, and InCirc at 0.6 is
  // 1 - √(1 - 0.36) = 0.2. OutBounce first touches its end at 1/2.75, and InBounce is its mirror
  // image, so it is 0 at 1 - 1/2.75.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::OutExpo, 0.5f, 1 - std::pow(2.f, -5.f)},
      {Ease::InCirc, 0.6f, 0.2f},       {Ease::OutBounce, 1 / 2.75f, 1.f},
      {Ease::InOutBounce, 0.5f, 0.5f},  {Ease::InBounce, 1 - 1 / 2.75f, 0.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(easing::Evaluate(c.ease, c.t), c.expected, 1e-4f) << easing::Name(c.ease);

  // Back and spring overshoot their end before settling; in-back dips below its start.
  float outBackMax = 0, springMax = 0, inBackMin = 0;
  for (int s = 0; s <= 100; ++s) {
    outBackMax = std::max(outBackMax, easing::Evaluate(Ease::OutBack, s / 100.f));
    springMax = std::max(springMax, easing::Evaluate(Ease::Spring, s / 100.f));
    inBackMin = std::min(inBackMin, easing::Evaluate(Ease::InBack, s / 100.f));
  }
  EXPECT_GT(outBackMax, 1.05f);
  EXPECT_GT(springMax, 1.05f);
  EXPECT_LT(inBackMin, -0.05f);
}

TEST(Ease, NamesReadAsSceneFilesWriteThem) {
  struct Case {
    const char* text;
    bool ok;
    Ease expected;
  };
  const Case cases[] = {{"OutBack", true, Ease::OutBack},       {"out-back", true, Ease::OutBack},
                        {"in_out_bounce", true, Ease::InOutBounce}, {"spring", true, Ease::Spring},
                        {"Wobbly", false, Ease::Linear}};
  for (const Case& c : cases) {
    // For the unknown name the expected Linear is the value e starts with.
    Ease e = Ease::Linear;
    EXPECT_EQ(easing::FromName(c.text, e), c.ok) << c.text;
    EXPECT_EQ(e, c.expected) << c.text;
  }
  // Each name must lead back to its own curve, so two curves sharing a name would fail here.
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    Ease e = Ease::Linear;
    ASSERT_TRUE(easing::FromName(easing::Name(static_cast<Ease>(i)), e));
    EXPECT_EQ(static_cast<int>(e), i);
  }
}

}  // namespace
}  // namespace overhill
