#pragma once
// Removes its object a fixed time after it first runs.
#include "platform/engine/Engine.h"

namespace overhill {

class AutoDestroy : public Behaviour {
  OVERHILL_COMPONENT(AutoDestroy)
 public:
  float duration = 5;  // seconds of lifetime

  void Visit(Fields& f) override { f("duration", duration); }
  void Start() override { Destroy(gameObject(), duration); }
};

}  // namespace overhill
