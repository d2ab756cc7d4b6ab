/*
 * Collects the run-timed pieces not yet counting, finds the earliest fitted duration, and starts
 * them all, with one shared shift for the fitted ones.
 */
#include "level/FallSchedule.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "level/AutoDestroy.h"
#include "platform/engine/Engine.h"

namespace overhill {

// With 12 seconds left the latest first fall is at 4, so one due at 5 comes 1 second earlier.
float FallSchedule::EarlierBy(float firstFall, float secondsLeft) {
  const float latest = std::max(0.f, secondsLeft) * kFirstFallShare;
  return std::max(0.f, firstFall - latest);
}

void FallSchedule::StartRun(bool continued, float secondsLeft) {
  std::vector<AutoDestroy*> timed;
  float firstFitted = std::numeric_limits<float>::infinity();
  for (AutoDestroy* a : FindObjectsOfType<AutoDestroy>()) {
    if (!a->fromRunStart || a->counting()) continue;
    timed.push_back(a);
    if (a->fitToSecondsLeft) firstFitted = std::min(firstFitted, a->duration);
  }
  const bool fitted = firstFitted < std::numeric_limits<float>::infinity();
  const float earlier = continued && fitted ? EarlierBy(firstFitted, secondsLeft) : 0.f;
  if (earlier > 0)
    Log::Infof("A continued run of {} s: the ground around the start falls {:.2f} s earlier",
               secondsLeft, earlier);
  // The shift never exceeds the shortest fitted duration, so it cannot turn a delay negative.
  for (AutoDestroy* a : timed)
    a->StartCountdown(a->fitToSecondsLeft ? a->duration - earlier : a->duration);
}

}  // namespace overhill
