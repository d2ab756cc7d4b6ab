/*
 * Ties being drawn to the canvas found through the parents: with none, the graphic counts as not
 * drawn.
 */
#include "platform/widgets/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"

namespace overhill {

bool Graphic::IsDrawn() const {
  if (!isActiveAndEnabled()) return false;
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  return canvas && canvas->visible();
}

}  // namespace overhill
