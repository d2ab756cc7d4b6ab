#pragma once
// Hides other objects while its own object is shown, and shows them again when it goes: a
// page that needs the stage to itself (the garage and level selection hide the menu's
// backdrop car). Pages that hide the same object share it: one page's exit animation can end
// after the next page came up, and the object stays hidden while any of them is shown.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Fields.h"
#include "platform/engine/World.h"

namespace overhill {

class HideWhileShown : public Behaviour {
  OVERHILL_COMPONENT(HideWhileShown)
 public:
  std::vector<Ref<GameObject>> hides;

  void Visit(Fields& f) override { f("hides", hides); }
  void OnEnable() override {
    for (auto& h : hides)
      if (GameObject* go = h.get()) go->SetActive(false);
  }
  void OnDisable() override {
    for (auto& h : hides)
      if (GameObject* go = h.get(); go && !HiddenByAnother(go)) go->SetActive(true);
  }

 private:
  bool HiddenByAnother(GameObject* go) const {
    for (HideWhileShown* other : FindObjectsOfType<HideWhileShown>()) {
      if (other == this || !other->isActiveAndEnabled()) continue;
      for (auto& h : other->hides)
        if (h.get() == go) return true;
    }
    return false;
  }
};

}  // namespace overhill
