/*
 * Parses the text of feed attributes into integers, seconds, list items and pairs. The number
 * parsers trim white space, drop a leading plus, convert, and then require that the whole text was
 * consumed before checking the range. A malformed text yields none, with the reason written
 * through why when that pointer is not null.
 */
#include "kit/FeedValue.h"

#include <charconv>
#include <cmath>

#include "platform/engine/NumberText.h"

namespace overhill {
namespace {

// A fixed set, unlike std::isspace, does not change with the locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
  return t;
}

void Say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

// from_chars takes a minus sign but not a plus.
std::string_view WithoutPlus(std::string_view t) {
  // "+5" becomes "5", but "+-5" keeps its plus and so fails to parse; stripped, it would pass as
  // -5. A lone "+" becomes empty, which the parsers refuse.
  if (!t.empty() && t[0] == '+' && (t.size() == 1 || t[1] != '-')) t.remove_prefix(1);
  return t;
}

}  // namespace

std::optional<int> FeedValue::Integer(std::string_view text, std::string* why, IntRange range) {
  const std::string_view t = WithoutPlus(Trim(text));
  // Wider than int, so 3000000000 still parses and is reported as out of range.
  long long v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Overflow passes this test because from_chars still consumes all the digits; the next test
  // names it. "12x" fails here, as end stops at the x.
  if (t.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) ||
      end != t.data() + t.size()) {
    Say(why, "not an integer");
    return std::nullopt;
  }
  if (ec == std::errc::result_out_of_range || v < range.min || v > range.max) {
    Say(why, "out of range (" + std::to_string(range.min) + " to " + std::to_string(range.max) + ")");
    return std::nullopt;
  }
  return static_cast<int>(v);
}

std::optional<float> FeedValue::Seconds(std::string_view text, std::string* why) {
  const std::string_view t = WithoutPlus(Trim(text));
  double v = 0;
  const auto [end, ec] =
      DoubleFromChars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec == std::errc::invalid_argument || end != t.data() + t.size()) {
    Say(why, "not a number");
    return std::nullopt;
  }
  // Infinity and NaN are caught here; a NaN would slip through the comparisons, which are false
  // for it.
  if (ec == std::errc::result_out_of_range || !std::isfinite(v) ||
      v > std::numeric_limits<float>::max()) {
    Say(why, "not a finite number");
    return std::nullopt;
  }
  if (v < 0) {
    Say(why, "out of range (seconds are not negative)");
    return std::nullopt;
  }
  return static_cast<float>(v);
}

// The items are views into text, so the caller must keep that text alive while using them. "3_5_"
// gives "3", "5" and an empty item.
std::vector<std::string_view> FeedValue::ListItems(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t at = 0;
  while (true) {
    const std::size_t bar = text.find('_', at);
    items.push_back(text.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at));
    if (bar == std::string_view::npos) break;
    at = bar + 1;
  }
  return items;
}

std::optional<std::pair<std::string, std::string>> FeedValue::Pair(std::string_view text, std::string* why) {
  const std::size_t bar = text.find('_');
  if (bar == std::string_view::npos) {
    Say(why, "two texts joined by one underscore were expected: there is no underscore");
    return std::nullopt;
  }
  // "a_b_c" is refused since the split would be ambiguous; "_b" is accepted with an empty first
  // text.
  if (text.find('_', bar + 1) != std::string_view::npos) {
    Say(why, "two texts joined by one underscore were expected: there are more");
    return std::nullopt;
  }
  return std::pair{std::string(text.substr(0, bar)), std::string(text.substr(bar + 1))};
}

}  // namespace overhill
