/*
 * Turns the notification service's state into one JSON document and back, leaving the file
 * handling to ProfileJsonFile. Load replaces the whole object and remembers the directory, which
 * Save then writes to.
 */
#include "platform/sdk/NotificationStore.h"

#include "platform/engine/Log.h"
#include "platform/sdk/ProfileJsonFile.h"

namespace overhill {

bool NotificationStore::Load(const std::string& dir, std::string* unreadable) {
  *this = NotificationStore{};
  dir_ = dir;
  const auto j = ProfileJsonFile::Read(dir, kFileName, unreadable);
  // With no document to read, the answer is false only if a reason was put into unreadable.
  if (!j) return !unreadable || unreadable->empty();
  try {
    playerId = j->value("playerId", "");
    pushToken = j->value("pushToken", "");
    nextId = j->value("nextId", 1LL);
    // at() throws when a member is missing, while value() falls back to a default. One entry
    // without an id, payload or send time therefore discards the whole list, not just itself.
    for (const auto& n : j->at("notifications")) {
      StoredNotification s;
      s.id = n.at("id").get<long long>();
      s.appId = n.value("appId", "");
      s.payload = n.at("payload");
      s.sendAtUtc = n.at("sendAtUtc").get<long long>();
      s.postedAtUtc = n.value("postedAtUtc", 0LL);
      s.state = n.value("state", "booked");
      notifications.push_back(std::move(s));
    }
    return true;
  } catch (const std::exception& e) {
    if (unreadable) *unreadable = dir + "/" + kFileName + " is not of its form (" + e.what() + ")";
    else
      Log::Warningf("the notification service's file is not of its form ({}); starting empty",
                    e.what());
    *this = NotificationStore{};
    // Kept even after a failure, so the store counts as loaded and Save can write.
    dir_ = dir;
    return false;
  }
}

bool NotificationStore::Save() const {
  if (dir_.empty()) return false;
  nlohmann::ordered_json j;
  j["version"] = 1;
  j["playerId"] = playerId;
  j["pushToken"] = pushToken;
  j["nextId"] = nextId;
  j["notifications"] = nlohmann::ordered_json::array();
  for (const auto& n : notifications) {
    nlohmann::ordered_json e;
    e["id"] = n.id;
    e["appId"] = n.appId;
    e["payload"] = n.payload;
    e["sendAtUtc"] = n.sendAtUtc;
    e["postedAtUtc"] = n.postedAtUtc;
    e["state"] = n.state;
    j["notifications"].push_back(std::move(e));
  }
  return ProfileJsonFile::Write(dir_, kFileName, j);
}

}  // namespace overhill
