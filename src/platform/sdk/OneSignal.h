#pragma once
// The simulated push-notification service: initialisation with handlers and observers, the
// device's ids, posting a payload for later delivery, and the system tray. Its service side
// (NotificationStore) lives in the profile directory, so a notification booked in one run is
// delivered when its time comes, whether the game ran meanwhile or not. Answers arrive later
// on the main thread. How it answers is set by the settings "sdk.notifications.*":
//   registered  false: the device has no push token
//   post        "ok" or "fail": how posting answers
//   answerSeconds  how long an answer takes
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Event.h"
#include "platform/sdk/NotificationStore.h"

namespace overhill {

enum class OSLogLevel { NONE = 0, FATAL, ERROR, WARN, INFO, DEBUG, VERBOSE };
enum class OSInFocusDisplayOption { None = 0, InAppAlert = 1, Notification = 2 };

struct OSNotificationPayload {
  std::string notificationID;
  std::string body;
  nlohmann::json additionalData;  // the posted "data" object, null when there was none
};
struct OSNotification {
  OSNotificationPayload payload;
  bool isAppInFocus = false;
};
struct OSNotificationOpenedResult {
  OSNotification notification;
};

struct OSPermissionState {
  bool hasPrompted = true;
  bool granted = true;
};
struct OSSubscriptionState {
  bool subscribed = false;
  std::string userId;
  std::string pushToken;
};
struct OSEmailSubscriptionState {
  bool subscribed = false;
  std::string emailAddress;
};
struct OSPermissionSubscriptionState {
  OSPermissionState permissionStatus;
  OSSubscriptionState subscriptionStatus;
  OSEmailSubscriptionState emailSubscriptionStatus;
};
template <typename State>
struct OSStateChanges {
  State from;
  State to;
};

class OneSignal {
 public:
  using ReceivedHandler = std::function<void(const OSNotification&)>;
  using OpenedHandler = std::function<void(const OSNotificationOpenedResult&)>;
  using Response = nlohmann::json;

  class Builder {
   public:
    Builder& HandleNotificationReceived(ReceivedHandler handler);
    Builder& HandleNotificationOpened(OpenedHandler handler);
    void EndInit();

   private:
    friend class OneSignal;
    std::string appId_;
    ReceivedHandler received_;
    OpenedHandler opened_;
  };

  // ---- the game's side ----
  static void SetLogLevel(OSLogLevel logLevel, OSLogLevel visualLevel);
  static Builder StartInit(const std::string& appId, const std::string& googleProjectNumber = "");
  static inline OSInFocusDisplayOption inFocusDisplayType = OSInFocusDisplayOption::InAppAlert;
  static inline Event<OSStateChanges<OSPermissionState>> permissionObserver;
  static inline Event<OSStateChanges<OSSubscriptionState>> subscriptionObserver;
  static inline Event<OSStateChanges<OSEmailSubscriptionState>> emailSubscriptionObserver;
  static OSPermissionSubscriptionState GetPermissionSubscriptionState();
  // The callback gets the player id and the push token (empty when the device is not registered).
  static void IdsAvailable(std::function<void(const std::string& playerId,
                                              const std::string& pushToken)> callback);
  // The payload's members go out in the order they were added.
  static void PostNotification(const nlohmann::ordered_json& payload,
                               std::function<void(const Response&)> onSuccess,
                               std::function<void(const Response&)> onFailure);
  static void ClearOneSignalNotifications();
  static bool initialised();
  static const std::string& appId();

  // ---- the device's side ----
  // Opens the service's file in the profile directory, making the device's ids on first use.
  static void OpenService(const std::string& profileDir);
  static void CloseService();
  // Moves booked notifications whose time has come to the tray.
  static void DeliverDue();
  // Delivered and neither opened nor cleared, oldest send time first.
  static std::vector<StoredNotification> Tray();
  // The player touches a notification in the tray: it opens, and the opened handler gets it
  // (at once when the game has started the service, otherwise when it does).
  static bool OpenNotification(long long id);
  static bool OpenOldest();
  static const NotificationStore& store();
  // Raised whenever the tray gains or loses a notification.
  static inline Event<> trayChanged;

  static void InstallFrameHook();
  static void ResetStatics();
};

}  // namespace overhill
