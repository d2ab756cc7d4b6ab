// overhill notifications list: what the simulated notification service holds for a profile.
#include <cstdio>
#include <iostream>

#include "app/Commands.h"
#include "platform/engine/DateText.h"
#include "platform/sdk/MaskedId.h"
#include "platform/sdk/NotificationStore.h"
#include "platform/store/DefaultProfileDir.h"

namespace overhill {

int RunNotificationsList(const NotificationsOptions& options) {
  const std::string dir = options.profileDir.empty() ? DefaultProfileDir() : options.profileDir;
  NotificationStore store;
  // A damaged file is reported and left as it is: the game sets it aside when it next starts.
  std::string unreadable;
  if (!store.Load(dir, &unreadable)) {
    std::fprintf(stderr, "overhill: %s; the file is left as it is\n", unreadable.c_str());
    return 1;
  }
  std::cout << "device " << MaskedId(store.playerId) << ", push token "
            << MaskedId(store.pushToken) << "\n";
  if (store.notifications.empty()) {
    std::cout << "no notifications booked\n";
    return 0;
  }
  if (!options.now.empty())
    if (auto at = DateText::ParseIsoLocal(options.now)) WallClock::SetNow(*at);
  const long long now =
      date::floor<std::chrono::seconds>(WallClock::UtcNow()).time_since_epoch().count();
  for (const auto& n : store.notifications) {
    const WallClock::UtcTime at{std::chrono::seconds{n.sendAtUtc}};
    // The service delivers when the game next runs; by the clock it is delivered already.
    const std::string state = (n.state == "booked" && n.sendAtUtc <= now) ? "delivered" : n.state;
    std::cout << "#" << n.id << "  " << state << "  " << DateText::UniversalFull(at)
              << " UTC  (local " << DateText::General(WallClock::ToLocal(at)) << ")\n";
    auto payload = n.payload;
    if (auto ids = payload.find("include_player_ids"); ids != payload.end() && ids->is_array())
      for (auto& id : *ids)
        if (id.is_string()) id = MaskedId(id.get<std::string>());
    std::cout << "    " << payload.dump() << "\n";
  }
  return 0;
}

}  // namespace overhill
