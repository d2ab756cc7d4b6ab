#pragma once
// How many notifications to book ahead and from which time, given what the last run left
// stored. Kept apart from the controller so the arithmetic can be read (and tested) alone;
// all of it is in 64 bits, so no stored date or setting can wrap it.
#include <optional>
#include <string>

#include "platform/engine/WallClock.h"

namespace overhill {

struct NotificationSchedule {
  int count = 0;                      // notifications to post now
  WallClock::LocalTime lasttime{};    // the send time the first new one follows, by duration
  WallClock::LocalTime currentTime{}; // the moment the schedule was worked out
  bool afresh = false;                // nothing booked lies ahead: a new queue from now
  bool unreadableStoredTime = false;  // the stored time did not parse and was ignored

  // storedTime: the stored "NotificationTime" text, none on the first scheduling run.
  static NotificationSchedule Compute(const std::optional<std::string>& storedTime,
                                      WallClock::LocalTime now, int duration, int total);
  // hoursLeft rounded to the nearest whole hour, halves to the even neighbour.
  static long long RoundHalfEven(double hours);
};

}  // namespace overhill
