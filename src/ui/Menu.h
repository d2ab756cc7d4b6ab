#pragma once
// The main menu's play button: on to the level selection.
#include "platform/engine/Engine.h"

namespace overhill {

class Menu : public Behaviour {
  OVERHILL_COMPONENT(Menu)
 public:
  void Visit(Fields& f) override { f.Method("StartGame", this, &Menu::StartGame); }
  void StartGame();
};

}  // namespace overhill
