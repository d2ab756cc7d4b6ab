#pragma once
// The wall clock the game and the simulated services read: the system's local time, or a
// moment set with --now that runs on with the game's unscaled clock from there (so a scripted
// run sees the same dates every time, fast or not).
#include <chrono>

#include <date/date.h>

namespace overhill {

class WallClock {
 public:
  using Duration = std::chrono::milliseconds;
  using LocalTime = date::local_time<Duration>;
  using UtcTime = date::sys_time<Duration>;

  static LocalTime Now();
  static UtcTime UtcNow();
  // From now on the clock reads `at` plus the unscaled seconds that pass after this call.
  static void SetNow(LocalTime at);
  static bool isSet();

  // Through the system's time zone (TZ), daylight saving included.
  static UtcTime ToUtc(LocalTime local);
  static LocalTime ToLocal(UtcTime utc);

  static void ResetStatics();
};

}  // namespace overhill
