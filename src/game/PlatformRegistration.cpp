#include "game/Registration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/engine/Statics.h"
#include "platform/net/Http.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/sdk/SdkRegistration.h"
#include "platform/store/PlayerPrefs.h"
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
  // Libraries with statics but no components.
  Statics::Register<PlayerPrefs>();
  Statics::Register<Http>();
}

}  // namespace overhill
