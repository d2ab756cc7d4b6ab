#include "platform/tween/TweenRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Animator.h"

namespace overhill {

void RegisterTweenComponents() { ComponentRegistry::Get().Register<Animator>(); }

}  // namespace overhill
