#include "platform/tween/Animator.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace overhill {

void Animator::Visit(Fields& f) {
  f("clips", clips);
  f.Method("SetTrigger", this, &Animator::SetTrigger);
}

void Animator::SetTrigger(const std::string& trigger) {
  lastTrigger_ = trigger;
  for (const Clip& clip : clips) {
    if (clip.trigger != trigger) continue;
    // Other tweens of the object (a move that brings it on stage) run on beside the clip.
    Tween::PunchScale(gameObject(), clip.punch, clip.duration, 1, 1).SetDelay(clip.delay);
    return;
  }
}

}  // namespace overhill
