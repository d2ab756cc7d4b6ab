#pragma once
// The stored form of a boolean array: Base64 of a type byte (2), the element count as a signed
// 32-bit little-endian number, then the elements as bits, least significant bit first, the
// unused high bits of the last byte zero.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overhill {

class BoolArrayText {
 public:
  static std::string Encode(const std::vector<bool>& values);
  // The array, or nothing when the text is not exactly this format (bad Base64, another type
  // byte, a negative count, a length that does not match the count).
  static std::optional<std::vector<bool>> Decode(std::string_view text);
};

}  // namespace overhill
