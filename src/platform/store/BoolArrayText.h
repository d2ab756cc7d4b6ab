#pragma once
// The stored form of a boolean array: Base64 of a type byte (2), the element count as a signed
// 32-bit little-endian number, then the elements as bits, least significant bit first, the
// unused high bits of the last byte zero.
//
// One reader for the game and the tools alike, so both see the same array in the same text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overhill {

class BoolArrayText {
 public:
  // No garage comes near this; a larger stored count is damage, not data, and reading it
  // would allocate whatever the text claims.
  static constexpr int kMaxElements = 65536;

  enum class Problem {
    None,
    Corrupt,       // not Base64, shorter than the header, a negative or implausible count
    NotBoolArray,  // a well-formed header of another array type
  };
  struct Reading {
    Problem problem = Problem::None;
    std::vector<bool> values;  // empty unless problem is None
  };

  static std::string Encode(const std::vector<bool>& values);
  // The count decides the length: elements whose bits are missing read as false, and bytes
  // beyond the count's bits are ignored.
  static Reading Read(std::string_view text);
  // The array, or nothing when Read finds a problem.
  static std::optional<std::vector<bool>> Decode(std::string_view text);
};

}  // namespace overhill
