#include "platform/sdk/SdkRegistration.h"

#include "platform/engine/Statics.h"
#include "platform/sdk/OneSignal.h"
#include "platform/sdk/ServiceAnswers.h"
#include "platform/sdk/ServiceScript.h"

namespace overhill {

void RegisterSdkServices() {
  ServiceAnswers::InstallFrameHook();
  OneSignal::InstallFrameHook();
  Statics::Register<OneSignal>();
  Statics::Register<ServiceAnswers>();
  ServiceScript::RegisterVerb("notifications", "open",
                              [](const std::vector<std::string>&) {
                                OneSignal::OpenOldest();
                                return true;
                              });
  ServiceScript::RegisterVerb("notifications", "clear", [](const std::vector<std::string>&) {
    OneSignal::ClearOneSignalNotifications();
    return true;
  });
}

}  // namespace overhill
