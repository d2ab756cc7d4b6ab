/*
 * Chains four rotation tweens into an endless cycle, each leg's completion starting the next: 110,
 * 0, -110, 0 degrees, 12 seconds in all.
 */
#include "level/SwingSideways.h"

#include "platform/tween/Tween.h"

namespace overhill {

namespace {
constexpr float kLegSeconds = 3;
constexpr float kArcDegrees = 110;
}  // namespace

void SwingSideways::Visit(Fields& f) {
  f.Method("ActivateIt", this, &SwingSideways::ActivateIt);
  f.Method("LeftEnd", this, &SwingSideways::LeftEnd);
  f.Method("MiddleRight", this, &SwingSideways::MiddleRight);
  f.Method("RightEnd", this, &SwingSideways::RightEnd);
  f.Method("MiddleLeft", this, &SwingSideways::MiddleLeft);
}

void SwingSideways::ActivateIt(int) { LeftEnd(); }
void SwingSideways::LeftEnd() { Leg(kArcDegrees, &SwingSideways::MiddleRight); }
// The stop at 0 matters: by the shortest way, 110 straight to -110 would turn 140 degrees through
// 180 instead of back through 0.
void SwingSideways::MiddleRight() { Leg(0, &SwingSideways::RightEnd); }
void SwingSideways::RightEnd() { Leg(-kArcDegrees, &SwingSideways::MiddleLeft); }
void SwingSideways::MiddleLeft() { Leg(0, &SwingSideways::LeftEnd); }

void SwingSideways::Leg(float angle, void (SwingSideways::*next)()) {
  // The callback holds a Ref, so the chain ends once the component is gone.
  Ref<SwingSideways> self(this);
  Tween::Rotate(gameObject(), {0, 0, angle}, kLegSeconds, RotateMode::Shortest)
      .SetEase(Ease::Linear)
      .OnComplete([self, next] {
        if (SwingSideways* s = self.get()) (s->*next)();
      });
}

}  // namespace overhill
