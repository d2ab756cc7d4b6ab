#pragma once
// The text forms of dates the kit stores and posts, written and read with the date library.
#include <optional>
#include <string>

#include "WallClock.h"

namespace overhill {

class DateText {
 public:
  // The general pattern: month/day/year and 24-hour time in whole seconds, zero-padded
  // ("01/05/2021 07:03:09"). Sub-seconds are dropped.
  static std::string General(WallClock::LocalTime t);
  // Reads the general pattern back, padded or not ("1/5/2021 7:03:09"); none when the text is
  // not a date of that form (with nothing after it).
  static std::optional<WallClock::LocalTime> ParseGeneral(const std::string& text);
  // The universal full pattern with English names, in UTC: "Thursday, 17 December 2020 17:56:00".
  static std::string UniversalFull(WallClock::UtcTime t);
  static std::optional<WallClock::UtcTime> ParseUniversalFull(const std::string& text);
  // ISO 8601 local time for --now: "2021-01-05T07:03:09", "2021-01-05 07:03", "2021-01-05".
  static std::optional<WallClock::LocalTime> ParseIsoLocal(const std::string& text);
};

}  // namespace overhill
