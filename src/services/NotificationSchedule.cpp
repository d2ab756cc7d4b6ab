#include "services/NotificationSchedule.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DateText.h"

namespace overhill {
namespace {

// Saturated far beyond any real queue, so absurd settings cannot overflow the clock's ticks.
WallClock::LocalTime PlusHours(WallClock::LocalTime t, long long hours) {
  constexpr long long kLimit = 2'000'000'000;
  return t + std::chrono::hours{std::clamp(hours, -kLimit, kLimit)};
}

}  // namespace

long long NotificationSchedule::RoundHalfEven(double hours) {
  const double down = std::floor(hours);
  const double rest = hours - down;
  long long r = static_cast<long long>(down);
  if (rest > 0.5 || (rest == 0.5 && (r % 2 != 0))) ++r;
  return r;
}

NotificationSchedule NotificationSchedule::Compute(const std::optional<std::string>& storedTime,
                                                   WallClock::LocalTime now, int duration,
                                                   int total) {
  NotificationSchedule s;
  s.currentTime = now;
  s.lasttime = now;
  if (duration < 1 || total < 1) return s;  // a queue with no period, or of no length
  const long long d = duration;
  const long long n = total;

  if (!storedTime) {  // the first scheduling run
    s.count = total;
    s.afresh = true;
    return s;
  }
  const auto stored = DateText::ParseGeneral(*storedTime);
  if (!stored) {  // nothing known about what is booked: book afresh from now
    s.count = total;
    s.afresh = true;
    s.unreadableStoredTime = true;
    return s;
  }
  const double hoursLeft = std::chrono::duration<double, std::ratio<3600>>(*stored - now).count();
  s.lasttime = *stored;
  if (hoursLeft / static_cast<double>(d) > 1) {
    // Top up: rebuild the last booked time to the whole hour and book what is missing.
    const long long r = RoundHalfEven(hoursLeft);
    const long long extraTime = (r % d != 0) ? d - (r % d) : 0;
    const long long whole = static_cast<long long>(std::trunc(hoursLeft));
    const long long toSet = std::clamp((d * n - whole) / d, 0LL, n);
    s.count = static_cast<int>(toSet);
    s.lasttime = PlusHours(now, d * (n - toSet) - extraTime);
  } else if (hoursLeft <= 0) {
    s.count = total;
    s.afresh = true;
    s.lasttime = now;
  }
  // Otherwise only the last booked one is ahead, within one period: nothing to do.
  return s;
}

}  // namespace overhill
