/*
 * Writes and reads dates in fixed patterns under the classic locale, so the user's language
 * settings have no influence. Every reader goes through ParseWhole, which yields nothing unless
 * the pattern accounts for the entire text.
 */
#include "DateText.h"

#include <locale>
#include <sstream>

namespace overhill {
namespace {

// One pattern over the whole text, in the classic locale so names and digits never vary.
template <typename TimePoint>
std::optional<TimePoint> ParseWhole(const std::string& text, const char* pattern) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  TimePoint t;
  in >> date::parse(pattern, t);
  if (in.fail()) return std::nullopt;
  // Parsing stops where the pattern ends, so leftover characters show up here: even one trailing
  // space makes the text invalid.
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return t;
}

}  // namespace

std::string DateText::General(WallClock::LocalTime t) {
  // Flooring to seconds matters because %S would otherwise print the fraction too: 07:03:09.9 is
  // written as 07:03:09.
  return date::format(std::locale::classic(), "%m/%d/%Y %H:%M:%S",
                      date::floor<std::chrono::seconds>(t));
}

std::optional<WallClock::LocalTime> DateText::ParseGeneral(const std::string& text) {
  return ParseWhole<WallClock::LocalTime>(text, "%m/%d/%Y %H:%M:%S");
}

std::string DateText::UniversalFull(WallClock::UtcTime t) {
  return date::format(std::locale::classic(), "%A, %d %B %Y %H:%M:%S",
                      date::floor<std::chrono::seconds>(t));
}

std::optional<WallClock::UtcTime> DateText::ParseUniversalFull(const std::string& text) {
  return ParseWhole<WallClock::UtcTime>(text, "%A, %d %B %Y %H:%M:%S");
}

std::optional<WallClock::LocalTime> DateText::ParseIsoLocal(const std::string& text) {
  // Each pattern must match the full text, so "2021-01-05 07:03" fails the first three, which want
  // a T or seconds, and is taken by the fourth.
  for (const char* pattern : {"%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M",
                              "%Y-%m-%d %H:%M", "%Y-%m-%d"}) {
    if (auto t = ParseWhole<WallClock::LocalTime>(text, pattern)) return t;
  }
  return std::nullopt;
}

}  // namespace overhill
