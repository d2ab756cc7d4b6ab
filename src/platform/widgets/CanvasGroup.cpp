/*
 * Walks from the object up to the root, where one enabled, non-interactable group overrules
 * interactable ones; null is allowed.
 */
#include "platform/widgets/CanvasGroup.h"

namespace overhill {

bool CanvasGroup::AllowsPointer(const GameObject* go) {
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable) return false;
  }
  return true;
}

}  // namespace overhill
