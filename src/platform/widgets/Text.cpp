/*
 * Reads a label's fields, and turns a stored alignment, given as an index or as a name, into the
 * enum value.
 */
#include "platform/widgets/Text.h"

#include <array>

namespace overhill {

void Text::Visit(Fields& f) {
  Graphic::Visit(f);
  f("text", text)("fontSize", fontSize)("alignment", alignment)("bold", bold);
}

void FieldCodec<TextAlignment>::Read(const Json& j, TextAlignment& v, FieldContext&) {
  // A name's position here becomes the enum value, so the order must match TextAlignment:
  // "MiddleRight" is found at 5, which horizontal() and vertical() split into 2 and 1.
  static constexpr std::array<const char*, 9> kNames = {
      "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 9) {
    v = static_cast<TextAlignment>(j.get<int>());
    return;
  }
  // An integer outside 0 to 8 also ends at the error below, with v unchanged.
  if (j.is_string())
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (j.get<std::string>() == kNames[i]) {
        v = static_cast<TextAlignment>(i);
        return;
      }
  throw FieldError("expected an alignment such as \"MiddleCenter\" or \"UpperLeft\"");
}

}  // namespace overhill
