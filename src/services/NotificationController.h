#pragma once
// Keeps a short queue of push notifications booked ahead on the notification service, each
// addressed to this device, carrying the next message of a rotating list and perhaps coins
// that opening it pays. Idle until the feed reader calls initOneSignalLocally.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdk/OneSignal.h"

namespace overhill {

class NotificationController : public Behaviour {
  OVERHILL_COMPONENT(NotificationController)
 public:
  enum class RewardType { None = 0, Coins = 1 };

  // ---- editor fields ----
  std::vector<std::string> LocalNotifications;
  std::vector<RewardType> RewardTypeList;
  std::vector<int> RewardCoins;
  int duration = 48;
  int TotalNotivationsCount = 1;
  std::string OneSignalAppID;
  std::string GoogleProjectID;

  // ---- working state ----
  int NotificationIndex = 0;
  WallClock::LocalTime nextTime{};
  int NoOfNotificationsToSet = 0;

  static inline Ref<NotificationController> instance;
  static constexpr const char* keyy = "NotificationTime";
  static inline WallClock::LocalTime lasttime{};
  static inline WallClock::LocalTime currentTime{};

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Start() override;

  void initOneSignalLocally();
  void initOneSignalWithDisID(const std::string& appID, const std::string& googleId);
  void GetTimeNSetNotification();
  void SetNotification(int NotificationsCount);
  void GoToNextNotification();
  void sendTestNotification(int TimeValue);

  static void HandleNotificationReceived(const OSNotification& notification);
  static void HandleNotificationOpened(const OSNotificationOpenedResult& result);
  static void OneSignal_permissionObserver(const OSStateChanges<OSPermissionState>& changes);
  static void OneSignal_subscriptionObserver(const OSStateChanges<OSSubscriptionState>& changes);
  static void OneSignal_emailSubscriptionObserver(
      const OSStateChanges<OSEmailSubscriptionState>& changes);

  // The coins an opened notification's "coins" value pays: a decimal integer from 1 to
  // 2147483647, as text or as a JSON number; 0 with the reason otherwise.
  static int CoinsOf(const nlohmann::json& value, std::string* why);
  // The payload of the message at `index`, sent `hoursAhead` hours from the present.
  nlohmann::ordered_json BuildPayload(int index, const std::string& playerId, double hoursAhead) const;
  // The number of messages the three lists can serve together: the shortest list's length.
  int MessageCount() const;

  static void ResetStatics();

 private:
  // The application id of the game's category, empty when it has none.
  static std::string AppIdOfCategory(int category);
  int StoredIndex() const;
  bool chainRunning_ = false;
};

}  // namespace overhill
