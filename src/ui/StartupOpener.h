#pragma once
// The start-up scene's hand-over: opens the menu as soon as the scene runs. The advertising kit
// replaces this with its own start-up decision.
#include "platform/engine/Engine.h"

namespace overhill {

class StartupOpener : public Behaviour {
  OVERHILL_COMPONENT(StartupOpener)
 public:
  void Start() override { SceneManager::LoadScene("Menu"); }
};

}  // namespace overhill
