/*
 * Simulates both ends of a push service on one NotificationStore. The game's side starts with
 * StartInit and EndInit and posts payloads, which are checked and booked when the queued answer
 * comes due. The device's side opens the store, moves due bookings to the tray and opens or clears
 * them. A notification's state goes from booked to delivered, then to opened or cleared, and each
 * change is saved before handlers or tray listeners hear of it.
 */
#include "platform/sdk/OneSignal.h"

#include <algorithm>
#include <random>

#include "platform/engine/DateText.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/sdk/MaskedId.h"
#include "platform/sdk/SdkEventQueue.h"

namespace overhill {
namespace {

NotificationStore service;
OSLogLevel logLevel = OSLogLevel::WARN;
bool inited = false;
std::string initAppId;
OneSignal::ReceivedHandler receivedHandler;
OneSignal::OpenedHandler openedHandler;
std::vector<OSNotificationOpenedResult> heldOpens;  // opened before the game started the service
// In unscaled seconds; negative means no check has been made yet, so the next frame makes one.
double lastDeliveryCheck = -1;

float AnswerDelay() {
  return static_cast<float>(Settings::GetDouble("sdk.notifications.answerSeconds", 0.25));
}

bool Registered() { return Settings::GetBool("sdk.notifications.registered", true); }

void Verbose(const std::string& text) {
  // Levels rise from NONE to VERBOSE, so only the highest one lets these lines through.
  if (logLevel >= OSLogLevel::VERBOSE) Log::Infof("OneSignal: {}", text);
}

// The device's own ids; drawn apart from the game's seeded random source, whose sequence they
// must not shift.
std::string RandomHex(int length) {
  static std::mt19937 draw{std::random_device{}()};
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < length; ++i) s += digits[draw() % 16];
  return s;
}

std::string NewGuid() {
  return RandomHex(8) + "-" + RandomHex(4) + "-" + RandomHex(4) + "-" + RandomHex(4) + "-" +
         RandomHex(12);
}

long long UtcSeconds() {
  return date::floor<std::chrono::seconds>(WallClock::UtcNow()).time_since_epoch().count();
}

// Builds what the handlers receive from a stored record. Missing English contents give an empty
// body, and missing data leaves additionalData null.
OSNotification ToNotification(const StoredNotification& n, bool inFocus) {
  OSNotification out;
  out.payload.notificationID = std::to_string(n.id);
  if (auto c = n.payload.find("contents"); c != n.payload.end() && c->is_object())
    out.payload.body = c->value("en", "");
  // The store keeps ordered JSON and the handlers get the plain kind, so the data is carried
  // across as text.
  if (auto d = n.payload.find("data"); d != n.payload.end())
    out.payload.additionalData = nlohmann::json::parse(d->dump());
  out.isAppInFocus = inFocus;
  return out;
}

// Why the service would refuse the payload, empty when it takes it.
std::string Refusal(const nlohmann::ordered_json& payload, long long* sendAt) {
  if (!payload.is_object()) return "the payload is not an object";
  auto contents = payload.find("contents");
  if (contents == payload.end() || !contents->is_object() || !contents->contains("en"))
    return "no contents in English";
  auto ids = payload.find("include_player_ids");
  if (ids == payload.end() || !ids->is_array() || ids->empty())
    return "no include_player_ids";
  // One id other than this device's refuses the whole payload, even if the others match.
  for (const auto& id : *ids)
    if (!id.is_string() || id.get<std::string>() != service.playerId)
      return "a player id this service does not know";
  *sendAt = UtcSeconds();
  // Without send_after the send time is now, so the next delivery check puts the notification in
  // the tray.
  if (auto after = payload.find("send_after"); after != payload.end()) {
    if (!after->is_string()) return "send_after is not a text";
    auto t = DateText::ParseUniversalFull(after->get<std::string>());
    if (!t) return "send_after is not a date";
    *sendAt = date::floor<std::chrono::seconds>(*t).time_since_epoch().count();
  }
  return {};
}

void FlushHeldOpens() {
  // With no handler yet the opens stay held, and EndInit tries again.
  if (!openedHandler) return;
  // Emptied before posting, so that each open is handed over once even if another flush follows.
  auto held = std::move(heldOpens);
  heldOpens.clear();
  for (auto& result : held) {
    SdkEventQueue::Post(0, [result] {
      // Asked again because a reset may have removed the handler while this waited in the queue.
      if (openedHandler) openedHandler(result);
    });
  }
}

}  // namespace

OneSignal::Builder& OneSignal::Builder::HandleNotificationReceived(ReceivedHandler handler) {
  received_ = std::move(handler);
  return *this;
}

OneSignal::Builder& OneSignal::Builder::HandleNotificationOpened(OpenedHandler handler) {
  opened_ = std::move(handler);
  return *this;
}

// Puts the builder's choices into force; until then nothing has changed. Both handlers are
// replaced, so one left unset removes an earlier one. The flush comes last because it needs the
// new opened handler.
void OneSignal::Builder::EndInit() {
  inited = true;
  initAppId = appId_;
  receivedHandler = std::move(received_);
  openedHandler = std::move(opened_);
  Verbose("initialised");
  FlushHeldOpens();
}

void OneSignal::SetLogLevel(OSLogLevel log, OSLogLevel /*visual: the simulation shows no alerts*/) {
  logLevel = log;
}

OneSignal::Builder OneSignal::StartInit(const std::string& id, const std::string&) {
  Builder b;
  b.appId_ = id;
  return b;
}

bool OneSignal::initialised() { return inited; }
const std::string& OneSignal::appId() { return initAppId; }

OSPermissionSubscriptionState OneSignal::GetPermissionSubscriptionState() {
  OSPermissionSubscriptionState s;
  // Being registered is not enough: the token exists only once OpenService has loaded or made it.
  s.subscriptionStatus.subscribed = Registered() && !service.pushToken.empty();
  s.subscriptionStatus.userId = service.playerId;
  s.subscriptionStatus.pushToken = Registered() ? service.pushToken : "";
  return s;
}

void OneSignal::IdsAvailable(
    std::function<void(const std::string&, const std::string&)> callback) {
  // The ids are read when the answer is due, so a service opened during the delay is still
  // reported.
  SdkEventQueue::Post(AnswerDelay(), [callback] {
    callback(service.playerId, Registered() ? service.pushToken : std::string{});
  });
}

void OneSignal::PostNotification(const nlohmann::ordered_json& payload,
                                 std::function<void(const Response&)> onSuccess,
                                 std::function<void(const Response&)> onFailure) {
  Verbose("posting " + std::to_string(payload.dump().size()) + " bytes");
  // The settings, the initialisation and the payload are all judged when the answer is due, not at
  // the call. A game that posts first and finishes EndInit within the delay is still accepted.
  SdkEventQueue::Post(AnswerDelay(), [payload, onSuccess, onFailure] {
    long long sendAt = 0;
    std::string refusal;
    if (Settings::GetString("sdk.notifications.post", "ok") != "ok")
      refusal = "the service is unavailable";
    else if (!inited)
      refusal = "the service was not initialised";
    else
      refusal = Refusal(payload, &sendAt);
    if (!refusal.empty()) {
      if (onFailure) onFailure(Response{{"errors", {refusal}}});
      return;
    }
    StoredNotification n;
    // nextId is saved with the list, so numbering carries on in the next run instead of reusing
    // ids.
    n.id = service.nextId++;
    n.appId = initAppId;
    n.payload = payload;
    n.sendAtUtc = sendAt;
    n.postedAtUtc = UtcSeconds();
    service.notifications.push_back(n);
    // Booked on disk before the caller is told of success.
    service.Save();
    if (onSuccess) onSuccess(Response{{"id", std::to_string(n.id)}, {"recipients", 1}});
  });
}

void OneSignal::ClearOneSignalNotifications() {
  bool changed = false;
  for (auto& n : service.notifications) {
    // Only what lies in the tray is cleared; booked notifications still arrive later. Cleared ones
    // stay in the store under their new state.
    if (n.state == "delivered") {
      n.state = "cleared";
      changed = true;
    }
  }
  if (!changed) return;
  service.Save();
  trayChanged.Invoke();
}

void OneSignal::OpenService(const std::string& profileDir) {
  service.Load(profileDir);
  // Made only when the file has none, then saved at once, so the device keeps the same ids from
  // run to run.
  if (service.playerId.empty()) service.playerId = NewGuid();
  if (service.pushToken.empty()) service.pushToken = RandomHex(64);
  service.Save();
  Log::Infof("notification service: device {} in {}", MaskedId(service.playerId), profileDir);
  lastDeliveryCheck = -1;
  // Catches up on bookings that came due while the game was not running.
  DeliverDue();
}

// Drops the state without saving, as each change was saved when made. The frame hook then idles,
// because the store no longer counts as loaded.
void OneSignal::CloseService() { service = NotificationStore{}; }

void OneSignal::DeliverDue() {
  const long long now = UtcSeconds();
  // Handlers work from copies after the walk is over and saved, so one that changes the store
  // cannot disturb the loop.
  std::vector<StoredNotification> arrived;
  for (auto& n : service.notifications) {
    // A send time equal to now is due: booked for 1000, it is delivered at 1000 but not at 999.
    if (n.state != "booked" || n.sendAtUtc > now) continue;
    n.state = "delivered";
    arrived.push_back(n);
  }
  if (arrived.empty()) return;
  service.Save();
  for (auto& n : arrived) {
    Log::Infof("notification {} delivered: \"{}\"", n.id, ToNotification(n, false).payload.body);
    // A notification that arrives before EndInit goes to the tray without reaching this handler,
    // and is not announced again later.
    if (inited && receivedHandler) receivedHandler(ToNotification(n, true));
  }
  trayChanged.Invoke();
}

std::vector<StoredNotification> OneSignal::Tray() {
  std::vector<StoredNotification> tray;
  for (auto& n : service.notifications)
    if (n.state == "delivered") tray.push_back(n);
  // Equal send times keep the order in which they were posted.
  std::stable_sort(tray.begin(), tray.end(),
                   [](const auto& a, const auto& b) { return a.sendAtUtc < b.sendAtUtc; });
  return tray;
}

bool OneSignal::OpenNotification(long long id) {
  for (auto& n : service.notifications) {
    // An id that is unknown, still booked, or already opened or cleared changes nothing and gives
    // false.
    if (n.id != id || n.state != "delivered") continue;
    n.state = "opened";
    service.Save();
    Log::Infof("notification {} opened", n.id);
    // Each open passes through the held list, whether or not the game has started the service; the
    // flush decides if it can go out now.
    heldOpens.push_back(OSNotificationOpenedResult{ToNotification(n, true)});
    FlushHeldOpens();
    trayChanged.Invoke();
    // Leaves the loop straight after the listeners ran, since they may have changed the list being
    // walked.
    return true;
  }
  return false;
}

bool OneSignal::OpenOldest() {
  auto tray = Tray();
  if (tray.empty()) {
    Log::Infof("notification tray: nothing delivered to open");
    return false;
  }
  return OpenNotification(tray.front().id);
}

const NotificationStore& OneSignal::store() { return service; }

void OneSignal::InstallFrameHook() {
  // The hook is added once per process. ResetStatics does not remove it, so a second call must not
  // add another.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Once a second is often enough for a clock that books in hours.
  Frame::Hooks().animate.push_back([](float, float) {
    if (!service.loaded()) return;
    // Unscaled time keeps deliveries coming while the game's own time is slowed or stopped.
    if (lastDeliveryCheck >= 0 && Time::unscaledTime - lastDeliveryCheck < 1.0) return;
    lastDeliveryCheck = Time::unscaledTime;
    DeliverDue();
  });
}

void OneSignal::ResetStatics() {
  // With an empty store the hook finds nothing loaded and waits for the next OpenService.
  service = NotificationStore{};
  logLevel = OSLogLevel::WARN;
  inited = false;
  initAppId.clear();
  receivedHandler = nullptr;
  openedHandler = nullptr;
  heldOpens.clear();
  inFocusDisplayType = OSInFocusDisplayOption::InAppAlert;
  permissionObserver.Clear();
  subscriptionObserver.Clear();
  emailSubscriptionObserver.Clear();
  trayChanged.Clear();
  lastDeliveryCheck = -1;
}

}  // namespace overhill
