#pragma once
// The feed reader's calls into the engagement services: the push-notification project's ids,
// starting the notification service, and the web view's addresses. The services fill these
// hooks when their instances wake (NotificationController, WebViewController) and clear them
// when they go; while a hook is empty its call is skipped, so the kit runs without them.
#include <functional>
#include <string>

namespace overhill {

class KitServicesLink {
 public:
  // NotificationController's OneSignalAppID and GoogleProjectID.
  static inline std::function<void(const std::string& appId, const std::string& projectId)>
      setNotificationIds;
  // NotificationController::initOneSignalLocally(): starts the service with the ids it holds.
  static inline std::function<void()> initOneSignalLocally;
  // WebViewController::LoadDummyUrls(): passes AdManager's ExitLink and MgLink to the plugin.
  static inline std::function<void()> loadDummyUrls;

  static void SetNotificationIds(const std::string& appId, const std::string& projectId) {
    if (setNotificationIds) setNotificationIds(appId, projectId);
  }
  static void InitOneSignalLocally() {
    if (initOneSignalLocally) initOneSignalLocally();
  }
  static void LoadDummyUrls() {
    if (loadDummyUrls) loadDummyUrls();
  }

  static void ResetStatics() {
    setNotificationIds = nullptr;
    initOneSignalLocally = nullptr;
    loadDummyUrls = nullptr;
  }
};

}  // namespace overhill
