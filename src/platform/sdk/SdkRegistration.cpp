/*
 * Makes the simulated SDKs known to the engine in one call: overlay and dialog components go to
 * the component registry, classes with static state to Statics, and the notification commands to
 * ServiceVerbs. The services themselves are not started here; the game or a script does that later
 * through their own methods.
 */
#include "platform/sdk/SdkRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Statics.h"
#include "platform/sdk/AdMobRewardBasedVideoAd.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/DeviceToast.h"
#include "platform/sdk/FB.h"
#include "platform/sdk/GamesServiceScreen.h"
#include "platform/sdk/NotificationBanners.h"
#include "platform/sdk/ServiceDialog.h"
#include "platform/sdk/WebViewOverlay.h"
#include "platform/sdk/IronSource.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/OneSignal.h"
#include "platform/sdk/OvalaAds.h"
#include "platform/sdk/PlayGamesPlatform.h"
#include "platform/sdk/SdkEventQueue.h"
#include "platform/sdk/ServiceVerbs.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/ToastOverlay.h"
#include "platform/sdk/WebViewActivity.h"

namespace overhill {

void RegisterSdkComponents() {
  auto& registry = ComponentRegistry::Get();
  registry.Register<TestAdOverlay>();
  registry.Register<ToastOverlay>();
  registry.Register<NotificationBanners>();
  registry.Register<ServiceDialog>();
  registry.Register<GamesServiceScreen>();
  registry.Register<WebViewOverlay>();
  // The event queue is listed here but needs no hook call, as it hooks itself into the frame on
  // first use.
  Statics::Register<SdkEventQueue>();
  Statics::Register<AdScreen>();
  Statics::Register<DeviceToast>();
  Statics::Register<MobileAds>();
  Statics::Register<AdMobRewardBasedVideoAd>();
  Statics::Register<IronSource>();
  Statics::Register<OvalaAds>();
  Statics::Register<OneSignal>();
  Statics::Register<WebViewActivity>();
  Statics::Register<PlayGamesPlatform>();
  Statics::Register<FB>();
  OneSignal::InstallFrameHook();
  // Run by the words "notifications open". Any further words are ignored, and the result is true
  // whether or not there was a notification to open.
  ServiceVerbs::Register("notifications", "open", [](const std::vector<std::string>&) {
    OneSignal::OpenOldest();
    return true;
  });
  ServiceVerbs::Register("notifications", "clear", [](const std::vector<std::string>&) {
    OneSignal::ClearOneSignalNotifications();
    return true;
  });
}

}  // namespace overhill
