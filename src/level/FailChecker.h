#pragma once
// The vehicle's contact sensor: a trigger on the vehicle body that tells a finish line from a
// hazard, and the one place a run fails (the air-time test calls Fail too).
#include "platform/engine/Engine.h"

namespace overhill {

class FailChecker : public Behaviour {
  OVERHILL_COMPONENT(FailChecker)
 public:
  static constexpr int kIgnoredLayer = 12;  // scenery passed over without a word
  static constexpr float kCrashPageDelay = 2;

  int _layer = 9;  // the hazard layer

  void Visit(Fields& f) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void Fail();

 private:
  void ShowCrashUI();
};

}  // namespace overhill
