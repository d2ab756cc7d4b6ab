/*
 * Passes the object to the engine's delayed Destroy at most once, with negative delays becoming
 * zero.
 */
#include "level/AutoDestroy.h"

namespace overhill {

void AutoDestroy::Start() {
  if (!fromRunStart) StartCountdown(duration);
}

void AutoDestroy::StartCountdown(float seconds) {
  if (counting_) return;
  counting_ = true;
  Destroy(gameObject(), seconds < 0 ? 0 : seconds);
}

}  // namespace overhill
