#include "platform/sdk/SdkRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Statics.h"
#include "platform/sdk/AdMobRewardBasedVideoAd.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/DeviceToast.h"
#include "platform/sdk/IronSource.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/OvalaAds.h"
#include "platform/sdk/SdkEventQueue.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/ToastOverlay.h"

namespace overhill {

void RegisterSdkComponents() {
  auto& registry = ComponentRegistry::Get();
  registry.Register<TestAdOverlay>();
  registry.Register<ToastOverlay>();
  Statics::Register("SdkEventQueue", &SdkEventQueue::ResetStatics);
  Statics::Register("AdScreen", &AdScreen::ResetStatics);
  Statics::Register("DeviceToast", &DeviceToast::ResetStatics);
  Statics::Register("MobileAds", &MobileAds::ResetStatics);
  Statics::Register("AdMobRewardBasedVideoAd", &AdMobRewardBasedVideoAd::ResetStatics);
  Statics::Register("IronSource", &IronSource::ResetStatics);
  Statics::Register("OvalaAds", &OvalaAds::ResetStatics);
}

}  // namespace overhill
