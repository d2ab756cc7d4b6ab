#pragma once
// The scene event that presents the save-point banner: a run that continues a failed attempt
// (started from its save point) says so once, as the vehicles are released again.
#include "platform/engine/Behaviour.h"
#include "platform/engine/UiEvent.h"

namespace overhill {

class SavePointNotice : public Behaviour {
  OVERHILL_COMPONENT(SavePointNotice)
 public:
  UiEvent onContinue;  // bound in the scene to the game screen's banner

  void Visit(Fields& f) override { f("onContinue", onContinue); }
  void Start() override;
};

}  // namespace overhill
