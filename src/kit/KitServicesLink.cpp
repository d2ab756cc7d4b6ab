#include "kit/KitServicesLink.h"

#include "services/NotificationController.h"

namespace overhill {

void KitServicesLink::SetNotificationIds(const std::string& appId, const std::string& projectId) {
  if (setNotificationIds) {
    setNotificationIds(appId, projectId);
  } else if (NotificationController* n = NotificationController::instance.get()) {
    n->OneSignalAppID = appId;
    n->GoogleProjectID = projectId;
  }
}

void KitServicesLink::InitOneSignalLocally() {
  if (initOneSignalLocally) {
    initOneSignalLocally();
  } else if (NotificationController* n = NotificationController::instance.get()) {
    n->initOneSignalLocally();
  } else {
    Log::Info("XMLReader: no notification service in this run");
  }
}

// The web view is not in the game yet; its controller plugs in through the hook.
void KitServicesLink::LoadDummyUrls() {
  if (loadDummyUrls) loadDummyUrls();
}

}  // namespace overhill
