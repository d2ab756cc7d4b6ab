#pragma once
// Removes its object a fixed time after it first runs, or, for level pieces timed to the run
// (planks that fall away), that long after the run begins: the intro card, a tutorial before
// it and a continue's skipped card then leave the timing as the level meant it.
#include "platform/engine/Engine.h"

namespace overhill {

class AutoDestroy : public Behaviour {
  OVERHILL_COMPONENT(AutoDestroy)
 public:
  float duration = 5;  // seconds of lifetime
  // The lifetime counts from the run's start, when the session calls StartCountdown, rather
  // than from the object's first frame.
  bool fromRunStart = false;
  // Ground a car waits on (the planks around the start): in a continued run, which may have
  // fewer seconds than its time, it comes earlier so that it still goes before the clock ends.
  bool fitToSecondsLeft = false;

  void Visit(Fields& f) override {
    f("duration", duration)("fromRunStart", fromRunStart)("fitToSecondsLeft", fitToSecondsLeft);
  }
  void Start() override;
  // Starts the lifetime: the object goes `seconds` from now (once; later calls are ignored).
  // Start calls it unless the piece is timed to the run, which the session starts.
  void StartCountdown(float seconds);
  bool counting() const { return counting_; }

 private:
  bool counting_ = false;
};

}  // namespace overhill
