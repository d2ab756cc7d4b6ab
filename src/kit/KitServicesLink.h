#pragma once
// The feed reader's calls into the engagement services: the push-notification project's ids,
// starting the notification service, and the web view's addresses. Each goes to the service's
// instance when it is in the run (NotificationController, WebViewController) and is skipped
// otherwise, so the kit runs without them. A hook, when set, takes the call instead (tests
// watch the calls this way; a service not built yet can plug in here).
#include <functional>
#include <string>

namespace overhill {

class KitServicesLink {
 public:
  static inline std::function<void(const std::string& appId, const std::string& projectId)>
      setNotificationIds;
  static inline std::function<void()> initOneSignalLocally;
  static inline std::function<void()> loadDummyUrls;

  // NotificationController's OneSignalAppID and GoogleProjectID.
  static void SetNotificationIds(const std::string& appId, const std::string& projectId);
  // NotificationController::initOneSignalLocally(): starts the service with the ids it holds.
  static void InitOneSignalLocally();
  // WebViewController::LoadDummyUrls(): passes AdManager's ExitLink and MgLink to the plugin.
  static void LoadDummyUrls();

  static void ResetStatics() {
    setNotificationIds = nullptr;
    initOneSignalLocally = nullptr;
    loadDummyUrls = nullptr;
  }
};

}  // namespace overhill
