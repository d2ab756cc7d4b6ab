#pragma once
// The value syntax of the feeds' attributes. Each parser returns the value, or none and why
// the text is malformed. Numbers are read the same in every locale (a decimal point).
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace overhill {

// The values an integer may take.
struct FeedIntRange {
  long long min = std::numeric_limits<int>::min();
  long long max = std::numeric_limits<int>::max();
};

class FeedValue {
 public:
  using IntRange = FeedIntRange;
  static constexpr IntRange kAnyInt{};
  // Coins and seconds: never negative.
  static constexpr IntRange kCount{0, std::numeric_limits<int>::max()};

  // A decimal 32-bit integer; an optional sign and surrounding white space are accepted. A
  // value outside range (or outside 32 bits) is malformed.
  static std::optional<int> Integer(std::string_view text, std::string* why, IntRange range = kAnyInt);
  // A finite decimal number of seconds: not negative, within a 32-bit float.
  static std::optional<float> Seconds(std::string_view text, std::string* why);
  // The items of an integer list (integers joined by single underscores), each to be read with
  // Integer, so that a caller stores the good ones before a bad one; an empty text gives one
  // empty item, which is malformed like any empty item.
  static std::vector<std::string_view> ListItems(std::string_view text);
  // Two texts joined by one underscore.
  static std::optional<std::pair<std::string, std::string>> Pair(std::string_view text, std::string* why);
};

}  // namespace overhill
