#pragma once
// Sweeps its object through a fixed arc: 110 degrees one way, back, 110 the other way, back,
// three seconds a leg, for as long as it lives. It waits still until the run begins.
#include "platform/engine/Engine.h"

namespace overhill {

class SwingSideways : public Behaviour {
  OVERHILL_COMPONENT(SwingSideways)
 public:
  void Visit(Fields& f) override;
  // val is ignored: every swing starts the same way.
  void ActivateIt(int val);
  void LeftEnd();
  void MiddleRight();
  void RightEnd();
  void MiddleLeft();

 private:
  void Leg(float angle, void (SwingSideways::*next)());
};

}  // namespace overhill
