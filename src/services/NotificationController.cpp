/*
 * Starts OneSignal and keeps messages booked ahead through it. Awake publishes two hooks in
 * KitServicesLink; calling the second picks an application id, initializes the service and asks
 * NotificationSchedule how many messages are missing. SetNotification then posts them one by one,
 * each success callback booking the next. Between runs, PlayerPrefs holds the time of the last
 * booking and the position in the message list, while the static lasttime and currentTime carry
 * the schedule through the chain. Opening a message that carries coins pays them through
 * CallbacksController.
 */
#include "services/NotificationController.h"

#include <algorithm>
#include <charconv>

#include "kit/AdManager.h"
#include "kit/CallbacksController.h"
#include "kit/KitServicesLink.h"
#include "platform/engine/DateText.h"
#include "platform/sdk/MaskedId.h"
#include "platform/store/PlayerPrefs.h"
#include "services/NotificationSchedule.h"
#include "services/ServiceKeys.h"

namespace overhill {

void NotificationController::Visit(Fields& f) {
  f("LocalNotifications", LocalNotifications)("RewardTypeList", RewardTypeList)(
      "RewardCoins", RewardCoins)("duration", duration)("TotalNotivationsCount",
                                                        TotalNotivationsCount)(
      "OneSignalAppID", OneSignalAppID)("GoogleProjectID", GoogleProjectID);
  f.Method("initOneSignalLocally", this, &NotificationController::initOneSignalLocally);
}

void NotificationController::Awake() {
  instance = this;
  // The feed reader sets the project's ids and starts the service through these.
  KitServicesLink::setNotificationIds = [](const std::string& appId, const std::string& projectId) {
    // The controller is looked up when the hook is called, so ids that arrive while none is alive
    // are dropped.
    if (!instance) return;
    instance->OneSignalAppID = appId;
    instance->GoogleProjectID = projectId;
  };
  KitServicesLink::initOneSignalLocally = [] {
    if (instance) instance->initOneSignalLocally();
  };
}

void NotificationController::OnDestroy() {
  // Only the current controller removes the hooks; one that was replaced would otherwise
  // disconnect the newer one.
  if (instance.get() != this) return;
  instance.reset();
  KitServicesLink::setNotificationIds = nullptr;
  KitServicesLink::initOneSignalLocally = nullptr;
}

void NotificationController::Start() {
  Log::Infof("----- NotificationController: now {}", DateText::General(WallClock::Now()));
  OneSignal::SetLogLevel(OSLogLevel::VERBOSE, OSLogLevel::NONE);
}

std::string NotificationController::AppIdOfCategory(int category) {
  using C = AdManager::GameCategory;
  const char* key = nullptr;
  switch (static_cast<C>(category)) {
    case C::Driving: key = "driving"; break;
    case C::Simulation: key = "simulation"; break;
    case C::Action:
    case C::Tapping:
    case C::Other: key = "actionTappingOther"; break;
    case C::Racing: key = "racing"; break;
    case C::Casual: key = "casual"; break;
    case C::Match3: key = "match3"; break;
  }
  // The category arrives as a plain int, so it may match no case; the result is then empty and the
  // caller books nothing.
  if (!key) return {};
  return Settings::GetString(std::string("services.oneSignalAppIds.") + key);
}

// An application id set on the controller wins over the one for the game's category. Without an ad
// manager the category falls back to Driving. If no id is found, the method returns before the
// service is started.
void NotificationController::initOneSignalLocally() {
  std::string appId;
  if (!OneSignalAppID.empty()) {
    appId = OneSignalAppID;
    Log::Infof("----- init onesignal with external values");
  } else {
    const int category = AdManager::instance
                             ? static_cast<int>(AdManager::instance->Game_Category)
                             : static_cast<int>(AdManager::GameCategory::Driving);
    appId = AppIdOfCategory(category);
    if (appId.empty()) {
      Log::Infof("----- no notification project for game category {}; nothing is booked",
                 category);
      return;
    }
  }
  initOneSignalWithDisID(appId, GoogleProjectID);
}

// The handlers and observers are static functions, so they stay callable after this controller is
// gone. Booking comes last, once initialization has ended.
void NotificationController::initOneSignalWithDisID(const std::string& appID,
                                                    const std::string& /*googleId*/) {
  OneSignal::StartInit(appID, "")
      .HandleNotificationReceived(&NotificationController::HandleNotificationReceived)
      .HandleNotificationOpened(&NotificationController::HandleNotificationOpened)
      .EndInit();
  OneSignal::inFocusDisplayType = OSInFocusDisplayOption::Notification;
  OneSignal::permissionObserver.Add(&NotificationController::OneSignal_permissionObserver);
  OneSignal::subscriptionObserver.Add(&NotificationController::OneSignal_subscriptionObserver);
  OneSignal::emailSubscriptionObserver.Add(
      &NotificationController::OneSignal_emailSubscriptionObserver);
  const auto state = OneSignal::GetPermissionSubscriptionState();
  Log::Infof("----- OneSignal subscribed={} userId={}", state.subscriptionStatus.subscribed,
             MaskedId(state.subscriptionStatus.userId));
  GetTimeNSetNotification();
}

void NotificationController::GetTimeNSetNotification() {
  const bool firstRun = !PlayerPrefs::HasKey(ServiceKeys::firstTime);
  std::optional<std::string> stored;
  if (!firstRun) stored = PlayerPrefs::GetString(keyy, "");
  // Example with a period of 48 hours, a queue of 3 and a stored time 60 hours ahead: 60 exceeds
  // one period, so (144 - 60) / 48 gives 1 message to add. lasttime comes back as 60 hours from
  // now, and the new message goes out at 108.
  const auto s = NotificationSchedule::Compute(stored, WallClock::Now(), duration,
                                               TotalNotivationsCount);
  // Returning before firstTime is written means that a later run with a valid duration still
  // counts as the first.
  if (duration < 1) {
    Log::Warningf("----- notification duration {} is below one hour; nothing is booked",
                  duration);
    return;
  }
  if (s.unreadableStoredTime)
    Log::Warningf("----- stored {} '{}' is not a date; booking afresh from now", keyy, *stored);
  // These statics are what the posting chain reads, so they must be set before SetNotification.
  currentTime = s.currentTime;
  lasttime = s.lasttime;
  NoOfNotificationsToSet = s.count;
  if (firstRun) {
    // lasttime is the present on a first run. If the chain never finishes, the next run finds a
    // stored time that has passed and books the full count again.
    PlayerPrefs::SetString(ServiceKeys::firstTime, "false");
    SetNotification(NoOfNotificationsToSet);
    // Stored at once, before any post completes; the chain overwrites it when it ends.
    PlayerPrefs::SetString(keyy, DateText::General(lasttime));
    return;
  }
  // When neither holds, enough is already booked, and the stored time stays as it is.
  if (s.count > 0 || s.afresh) SetNotification(NoOfNotificationsToSet);
}

int NotificationController::MessageCount() const {
  return static_cast<int>(std::min({LocalNotifications.size(), RewardTypeList.size(),
                                    RewardCoins.size()}));
}

// An index saved when the lists were longer falls back to 0. With no messages 0 is returned too,
// although it is then not a valid index, so callers check MessageCount first.
int NotificationController::StoredIndex() const {
  const int i = PlayerPrefs::GetInt(ServiceKeys::LastUsedNotificationID, 0);
  return (i >= 0 && i < MessageCount()) ? i : 0;
}

// The index must lie below MessageCount, because the lists are read without a check.
nlohmann::ordered_json NotificationController::BuildPayload(int index, const std::string& playerId,
                                                    double hoursAhead) const {
  // Members in this order: "data" (only for a coin message), "contents", "include_player_ids",
  // "send_after".
  nlohmann::ordered_json p;
  if (RewardTypeList[index] == RewardType::Coins)
    p["data"] = {{"coins", std::to_string(RewardCoins[index])}};
  p["contents"] = {{"en", LocalNotifications[index]}};
  p["include_player_ids"] = nlohmann::ordered_json::array({playerId});
  // Fractions of an hour survive the conversion: 1.5 becomes 90 minutes. The schedule is kept in
  // local time and the payload in UTC, so only the distance in hours passes between them.
  const auto ahead = std::chrono::duration_cast<WallClock::Duration>(
      std::chrono::duration<double, std::ratio<3600>>(hoursAhead));
  p["send_after"] = DateText::UniversalFull(WallClock::UtcNow() + ahead);
  return p;
}

// Posts one message and lets its success callback call this again with one fewer. With a 48 hour
// period, a count of 3 and lasttime at the present, the messages go out 48, 96 and 144 hours
// ahead, and the last of these times is then stored.
void NotificationController::SetNotification(int NotificationsCount) {
  if (NotificationsCount <= 0) return;
  if (MessageCount() == 0) {
    Log::Warningf("----- no notification messages are set; nothing is booked");
    return;
  }
  // The replies may come after the controller is destroyed, so each callback that uses it tests
  // this reference first.
  Ref<NotificationController> self(this);
  OneSignal::IdsAvailable([self, NotificationsCount](const std::string& playerId,
                                                     const std::string& pushToken) {
    if (!self) return;
    NotificationController& c = *self;
    // Without a push token the chain ends here, and the stored time is not touched.
    if (pushToken.empty()) {
      Log::Errorf("Error Device not recognised");
      return;
    }
    c.nextTime = lasttime + std::chrono::hours{c.duration};
    // Measured from the time read in GetTimeNSetNotification, not from a fresh clock reading.
    const double tm =
        std::chrono::duration<double, std::ratio<3600>>(c.nextTime - currentTime).count();
    c.NotificationIndex = c.StoredIndex();
    const auto payload = c.BuildPayload(c.NotificationIndex, playerId, tm);
    Log::Infof("----- posting notification {} for {}", c.NotificationIndex,
               payload["send_after"].get<std::string>());
    OneSignal::PostNotification(
        payload,
        [self, NotificationsCount](const OneSignal::Response&) {
          if (!self) return;
          // Must come before the next SetNotification, which reads the index back from
          // PlayerPrefs; otherwise the same message would be posted twice.
          self->GoToNextNotification();
          // Moves forward only after a successful post, so lasttime does not include a message
          // that failed.
          lasttime = self->nextTime;
          const int left = NotificationsCount - 1;
          if (left > 0) {
            self->SetNotification(left);
          } else {
            PlayerPrefs::SetString(keyy, DateText::General(lasttime));
          }
        },
        [](const OneSignal::Response& response) {
          Log::Errorf("Notification Falied to post");
          Log::Infof("----- the service said {}", response.dump());
          // A failure ends the chain and stores the last time that was reached. If the second of
          // three posts fails, that is the time of the first, and the next run plans from there.
          PlayerPrefs::SetString(keyy, DateText::General(lasttime));
        });
  });
}

// Steps through the list and wraps: with 4 messages, index 3 is followed by 0. Saving it lets the
// rotation continue in the next run.
void NotificationController::GoToNextNotification() {
  ++NotificationIndex;
  if (NotificationIndex >= MessageCount()) NotificationIndex = 0;
  PlayerPrefs::SetInt(ServiceKeys::LastUsedNotificationID, NotificationIndex);
}

// TimeValue is in seconds: 90 becomes 0.025 hours. The schedule's times are left alone, but a
// successful post still advances the message rotation.
void NotificationController::sendTestNotification(int TimeValue) {
  if (MessageCount() == 0) return;
  Ref<NotificationController> self(this);
  OneSignal::IdsAvailable([self, TimeValue](const std::string& playerId,
                                            const std::string& pushToken) {
    if (!self) return;
    if (pushToken.empty()) {
      Log::Errorf("Error Device not recognised");
      return;
    }
    self->NotificationIndex = self->StoredIndex();
    const auto payload =
        self->BuildPayload(self->NotificationIndex, playerId, TimeValue / 3600.0);
    OneSignal::PostNotification(
        payload,
        [self](const OneSignal::Response&) {
          if (self) self->GoToNextNotification();
        },
        [](const OneSignal::Response&) { Log::Errorf("Notification Falied to post"); });
  });
}

// Arrival is only logged; coins are paid when the message is opened.
void NotificationController::HandleNotificationReceived(const OSNotification& notification) {
  Log::Infof("----- notification received: \"{}\" data {}", notification.payload.body,
             notification.payload.additionalData.dump());
}

// The text \"25\" and the number 25 both give 25, while 2.5 and true are refused by type. `why`
// must not be null, as each refusal writes to it.
int NotificationController::CoinsOf(const nlohmann::json& value, std::string* why) {
  std::string text;
  if (value.is_string()) {
    text = value.get<std::string>();
  } else if (value.is_number_integer()) {
    text = value.dump();
  } else {
    *why = "it is " + value.dump() + ", not a whole number";
    return 0;
  }
  long long coins = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), coins);
  // Parsing has to consume the whole text, so \"25x\" is refused, and so are a leading space or
  // plus sign, which from_chars does not skip.
  if (err != std::errc{} || end != text.data() + text.size() || text.empty()) {
    *why = "'" + text + "' is not a decimal integer";
    return 0;
  }
  // Checked while the value is still a long long, so the cast to int below cannot lose anything.
  if (coins < 1 || coins > 2147483647) {
    *why = text + " is outside 1 to 2147483647";
    return 0;
  }
  return static_cast<int>(coins);
}

// Data that is present but has no \"coins\" member pays nothing and logs nothing. The shown
// notifications are cleared in every case.
void NotificationController::HandleNotificationOpened(const OSNotificationOpenedResult& result) {
  const auto& data = result.notification.payload.additionalData;
  if (data.is_null()) {
    Log::Infof("[HandleNotificationOpened] Additional Data == null");
  } else if (data.is_object() && data.contains("coins")) {
    std::string why;
    const int coins = CoinsOf(data["coins"], &why);
    if (coins > 0) {
      Log::Infof("----- notification opened: {} coins", coins);
      CallbacksController::AddCoins(coins, AdManager::RewardDescType::WatchVideo,
                                    AdManager::RewardType::Coins);
    } else {
      Log::Warningf("----- notification opened: its coins pay nothing: {}", why);
    }
  }
  OneSignal::ClearOneSignalNotifications();
}

void NotificationController::OneSignal_permissionObserver(
    const OSStateChanges<OSPermissionState>& c) {
  Log::Infof("----- permission changed: granted {} -> {}", c.from.granted, c.to.granted);
}

void NotificationController::OneSignal_subscriptionObserver(
    const OSStateChanges<OSSubscriptionState>& c) {
  Log::Infof("----- subscription changed: subscribed {} -> {}", c.from.subscribed,
             c.to.subscribed);
}

void NotificationController::OneSignal_emailSubscriptionObserver(
    const OSStateChanges<OSEmailSubscriptionState>& c) {
  Log::Infof("----- e-mail subscription changed: subscribed {} -> {}", c.from.subscribed,
             c.to.subscribed);
}

// Puts both schedule times back to their default; GetTimeNSetNotification sets them again before a
// chain starts.
void NotificationController::ResetStatics() {
  instance.reset();
  lasttime = {};
  currentTime = {};
}

}  // namespace overhill
