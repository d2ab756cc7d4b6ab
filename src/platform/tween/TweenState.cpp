#include "platform/tween/TweenState.h"

#include <algorithm>

namespace overhill {

void TweenState::Advance(float dt) {
  if (dead) return;
  if (OwnerGone()) {
    dead = true;
    return;
  }
  // A hair of slack, so float sums of frame times end a wait on the frame they should.
  constexpr float kSlack = 1e-5f;
  if (!begun) {
    delayLeft -= dt;
    if (delayLeft > kSlack) return;
    dt = std::max(0.f, -delayLeft);  // the part of the frame past the delay counts
    delayLeft = 0;
    begun = true;
    track->Begin();
  }
  elapsed += dt;
  while (elapsed + kSlack >= duration) {
    ++playsDone;
    if (loops >= 0 && playsDone >= loops) {
      ApplyEnd();
      Finish();
      return;
    }
    if (duration <= 0) {  // an endless tween of no length: one play per frame
      elapsed = 0;
      break;
    }
    elapsed = std::max(0.f, elapsed - duration);
  }
  ApplyPlay(duration > 0 ? elapsed / duration : 0);
}

void TweenState::Complete() {
  if (dead) return;
  if (OwnerGone()) {
    dead = true;
    return;
  }
  if (!begun) {
    begun = true;
    track->Begin();
  }
  ApplyEnd();
  Finish();
}

void TweenState::ApplyPlay(float linear) {
  const bool backwards = loopType == LoopType::Yoyo && playsDone % 2 == 1;
  track->Apply(easing::Evaluate(ease, backwards ? 1 - linear : linear));
}

void TweenState::ApplyEnd() {
  // A yoyo of an even number of plays rests where it started; anything else at its end.
  const bool atStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
  track->Apply(atStart ? 0.f : 1.f);
}

void TweenState::Finish() {
  dead = true;
  if (onComplete) {
    auto callback = std::move(onComplete);
    onComplete = nullptr;
    callback();
  }
}

}  // namespace overhill
