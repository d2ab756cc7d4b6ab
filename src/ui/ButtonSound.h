#pragma once
// Plays the interface click whenever the button on its object is clicked.
#include "platform/engine/Engine.h"

namespace overhill {

class ButtonSound : public Behaviour {
  OVERHILL_COMPONENT(ButtonSound)
 public:
  void Start() override;
  // The one click handler every button with this hook shares.
  static void OnClick();
};

}  // namespace overhill
