#pragma once
// A pulse: the object's scale grows to 1.2 and back, forever.
#include "platform/engine/Engine.h"

namespace overhill {

class ScaleTween : public Behaviour {
  OVERHILL_COMPONENT(ScaleTween)
 public:
  void Start() override;
};

}  // namespace overhill
