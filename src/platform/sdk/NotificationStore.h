#pragma once
// The simulated notification service's own side, kept in the profile directory as
// notifications.json: the device's ids and every notification posted to it with its send time
// and what became of it. Written whole through a temporary file and a rename, so a killed
// process leaves the old file or the new one.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace overhill {

struct StoredNotification {
  long long id = 0;
  std::string appId;
  nlohmann::ordered_json payload;  // as posted, members in their order
  long long sendAtUtc = 0;    // seconds since 1970, read from the payload's "send_after"
  long long postedAtUtc = 0;
  // "booked", then "delivered" once its time has come; "opened" or "cleared" after that.
  std::string state = "booked";
};

class NotificationStore {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // Reads dir/notifications.json; a missing file is an empty service. A file that cannot be
  // read is renamed aside (kept for a look) with a warning, and the service starts empty. Given
  // `unreadable` (a tool's look), such a file stays where it is, the reason is put there and
  // the answer is false.
  bool Load(const std::string& dir, std::string* unreadable = nullptr);
  bool Save() const;
  bool loaded() const { return !dir_.empty(); }
  const std::string& dir() const { return dir_; }

  std::string playerId;
  std::string pushToken;
  long long nextId = 1;
  std::vector<StoredNotification> notifications;

 private:
  std::string dir_;
};

}  // namespace overhill
