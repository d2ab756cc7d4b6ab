#include "game/Registration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/sdk/SdkRegistration.h"
#include "platform/tween/TweenRegistration.h"
#include "platform/widgets/WidgetRegistration.h"

namespace overhill {

// Each platform library adds its registration call here as it gains components.
void RegisterPlatformComponents() {
  RegisterAudioOutputComponents();
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterSdkComponents();
  RegisterTweenComponents();
  RegisterWidgetComponents();
}

}  // namespace overhill
