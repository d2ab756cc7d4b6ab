#pragma once
// A text label drawn in its rectangle with the game's font.
#include <string>

#include "platform/widgets/Graphic.h"

namespace overhill {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
  OVERHILL_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 40;  // canvas units
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;

  void Visit(Fields& f) override;

  // 0 left, 1 centre, 2 right; 0 top, 1 middle, 2 bottom.
  int horizontal() const { return static_cast<int>(alignment) % 3; }
  int vertical() const { return static_cast<int>(alignment) / 3; }
};

template <>
struct FieldCodec<TextAlignment> {
  static void Read(const Json& j, TextAlignment& v, FieldContext&);
};

}  // namespace overhill
