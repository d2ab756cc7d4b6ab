#pragma once
// Colour and alpha tweens of widgets, keyed by the graphic's object (Tween::Kill(object)
// stops them with its moves) and ended when it is destroyed.
#include "platform/tween/Tween.h"
#include "platform/widgets/Graphic.h"

namespace overhill {

class GraphicTween {
 public:
  static Tween Fade(Graphic* graphic, float alpha, float duration);
  static Tween ColorTo(Graphic* graphic, const Color& to, float duration);
};

}  // namespace overhill
