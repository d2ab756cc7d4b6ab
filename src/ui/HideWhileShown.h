#pragma once
// Hides other objects while its own object is shown, and shows them again when it goes: a
// page that needs the stage to itself (the garage hides the menu's backdrop car).
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Fields.h"

namespace overhill {

class HideWhileShown : public Behaviour {
  OVERHILL_COMPONENT(HideWhileShown)
 public:
  std::vector<Ref<GameObject>> hides;

  void Visit(Fields& f) override { f("hides", hides); }
  void OnEnable() override { Show(false); }
  void OnDisable() override { Show(true); }

 private:
  void Show(bool on) {
    for (auto& h : hides)
      if (GameObject* go = h.get()) go->SetActive(on);
  }
};

}  // namespace overhill
