#pragma once
// Something a canvas draws: a colour (alpha included) and whether it catches the pointer.
// A raycast target under the pointer takes the pointer from whatever lies beneath it, even
// when it has no handler of its own (a panel blocks the page behind it).
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace overhill {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void Visit(Fields& f) override { f("color", color)("raycastTarget", raycastTarget); }

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // Drawn: enabled, on an active object, under a visible canvas.
  bool IsDrawn() const;
};

}  // namespace overhill
