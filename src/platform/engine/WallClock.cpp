/*
 * Reads the system clock until SetNow() stores a moment together with the unscaled time at that
 * point; from then on both readings derive from that pair. Now() and UtcNow() call each other, but
 * in opposite cases: unset, local comes from UTC; set, UTC comes from local.
 */
#include "WallClock.h"

#include <ctime>
#include <optional>

#include "Time.h"

namespace overhill {
namespace {

struct SetPoint {
  WallClock::LocalTime at;
  double unscaledAtSet = 0;
};
std::optional<SetPoint> setPoint;

}  // namespace

void WallClock::SetNow(LocalTime at) { setPoint = SetPoint{at, Time::unscaledTime}; }

bool WallClock::isSet() { return setPoint.has_value(); }

void WallClock::ResetStatics() { setPoint.reset(); }

WallClock::UtcTime WallClock::UtcNow() {
  if (!setPoint) return std::chrono::time_point_cast<Duration>(std::chrono::system_clock::now());
  return ToUtc(Now());
}

WallClock::LocalTime WallClock::Now() {
  if (!setPoint) return ToLocal(UtcNow());
  // Set to 10:00:00 at unscaled second 5, the clock reads 10:00:07.500 at second 12.5.
  const auto ran = std::chrono::duration<double>(Time::unscaledTime - setPoint->unscaledAtSet);
  return setPoint->at + std::chrono::duration_cast<Duration>(ran);
}

WallClock::LocalTime WallClock::ToLocal(UtcTime utc) {
  // Rounds down, also before 1970: -0.5 s gives whole second -1 and a rest of 0.5 s, added back at
  // the end.
  const auto whole = date::floor<std::chrono::seconds>(utc);
  const std::time_t t = static_cast<std::time_t>(whole.time_since_epoch().count());
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto day = date::local_days{date::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
  return day + std::chrono::hours{tm.tm_hour} + std::chrono::minutes{tm.tm_min} +
         std::chrono::seconds{tm.tm_sec} + (utc - whole);
}

WallClock::UtcTime WallClock::ToUtc(LocalTime local) {
  const auto whole = date::floor<std::chrono::seconds>(local);
  const auto day = date::floor<date::days>(whole);
  const date::year_month_day ymd{day};
  const date::hh_mm_ss<std::chrono::seconds> hms{whole - day};
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is 124 and 2.
  tm.tm_year = static_cast<int>(ymd.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  tm.tm_hour = static_cast<int>(hms.hours().count());
  tm.tm_min = static_cast<int>(hms.minutes().count());
  tm.tm_sec = static_cast<int>(hms.seconds().count());
  tm.tm_isdst = -1;  // let the zone say whether summer time applies
  const std::time_t t = std::mktime(&tm);
  // mktime() works in whole seconds; the milliseconds set aside above are added back.
  return UtcTime{std::chrono::seconds{t}} + (local - whole);
}

}  // namespace overhill
