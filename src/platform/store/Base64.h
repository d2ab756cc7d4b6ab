#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace overhill {

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // The bytes, or nothing when the text is not canonical padded Base64.
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace overhill
