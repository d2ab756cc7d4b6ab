#pragma once
// Press and release events of a widget (the on-screen driving buttons bind their press and
// release handlers here). The release goes to the widget that took the press, wherever the
// pointer is let go.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/UiEvent.h"

namespace overhill {

class PointerEvents : public Component {
  OVERHILL_COMPONENT(PointerEvents)
 public:
  UiEvent onPointerDown;
  UiEvent onPointerUp;

  void Visit(Fields& f) override { f("onPointerDown", onPointerDown)("onPointerUp", onPointerUp); }
};

}  // namespace overhill
