/*
 * Starts one endless yoyo tween, so no per-frame code is needed.
 */
#include "level/ScaleTween.h"

#include "platform/tween/Tween.h"

namespace overhill {

void ScaleTween::Start() {
  Tween::Scale(gameObject(), {1.2f, 1.2f, 1.2f}, 1).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace overhill
