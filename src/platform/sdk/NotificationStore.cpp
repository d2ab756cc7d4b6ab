#include "platform/sdk/NotificationStore.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"

namespace overhill {
namespace fs = std::filesystem;

bool NotificationStore::Load(const std::string& dir) {
  dir_ = dir;
  *this = NotificationStore{};
  dir_ = dir;
  const fs::path file = fs::path(dir) / kFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;
  try {
    std::ifstream in(file);
    const auto j = nlohmann::ordered_json::parse(in);
    playerId = j.value("playerId", "");
    pushToken = j.value("pushToken", "");
    nextId = j.value("nextId", 1LL);
    for (const auto& n : j.at("notifications")) {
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
    const fs::path aside = fs::path(dir) / "notifications.unreadable.json";
    fs::rename(file, aside, ec);
    Log::Warningf("the notification service's file could not be read ({}); kept as {}, starting "
                  "empty", e.what(), aside.string());
    *this = NotificationStore{};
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
  std::error_code ec;
  fs::create_directories(dir_, ec);
  const fs::path file = fs::path(dir_) / kFileName;
  const fs::path temp = fs::path(dir_) / (std::string(kFileName) + ".tmp");
  {
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump(1) << "\n";
    if (!out) {
      Log::Warningf("the notification service could not write {}", temp.string());
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) Log::Warningf("the notification service could not write {}", file.string());
  return !ec;
}

}  // namespace overhill
