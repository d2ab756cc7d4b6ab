#pragma once
// Switches the pointer off for a whole subtree: while `interactable` is false no button, press
// handler or strip on the object or below it takes the pointer, which passes through to what
// lies beneath. Drawing is left alone, so a page fading out keeps its look while it goes.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

namespace overhill {

class CanvasGroup : public Component {
  OVERHILL_COMPONENT(CanvasGroup)
 public:
  bool interactable = true;

  void Visit(Fields& f) override { f("interactable", interactable); }

  // False when an enabled group on the object or one of its parents is not interactable.
  static bool AllowsPointer(const GameObject* go);
};

}  // namespace overhill
