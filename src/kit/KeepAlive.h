#pragma once
// Keeps the kit's objects of the start-up scene for the whole run: its root object survives
// every later scene load.
#include "platform/engine/Engine.h"

namespace overhill {

class KeepAlive : public Behaviour {
  OVERHILL_COMPONENT(KeepAlive)
 public:
  void Awake() override { DontDestroyOnLoad(gameObject()); }
};

}  // namespace overhill
