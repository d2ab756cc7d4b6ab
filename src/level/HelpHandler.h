#pragma once
// The first-run tutorial: a background and three slides appearing one after another; the
// control on the last slide finishes it, remembers it was seen and starts the level.
#include <vector>

#include "platform/engine/Engine.h"

namespace overhill {

class HelpHandler : public Behaviour {
  OVERHILL_COMPONENT(HelpHandler)
 public:
  std::vector<Ref<GameObject>> helpSlides;
  Ref<GameObject> helpBg;

  void Visit(Fields& f) override;
  void Awake() override;

  Coroutine ShowHelps();
  void ShowHelpSlide(int index);
  void FinishHelp();

 private:
  void HideAll();
  void Show(const Ref<GameObject>& object);
};

}  // namespace overhill
