/*
 * Registers the Animator component with the engine's component registry and the TweenRunner with
 * its Statics, each by type.
 */
#include "platform/tween/TweenRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Statics.h"
#include "platform/tween/Animator.h"
#include "platform/tween/TweenRunner.h"

namespace overhill {

void RegisterTweenComponents() {
  ComponentRegistry::Get().Register<Animator>();
  Statics::Register<TweenRunner>();
}

}  // namespace overhill
