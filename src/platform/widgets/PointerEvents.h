#pragma once
// Press and release events of a widget (the on-screen driving buttons bind their press and
// release handlers here). The release goes to the widget that took the press, wherever the
// pointer is let go.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/UiEvent.h"

namespace overhill {

class PointerEvents : public Component {
  OVERHILL_COMPONENT(PointerEvents)
 public:
  UiEvent onPointerDown;
  UiEvent onPointerUp;
  // The graphic on the same object is drawn in this tint while a pointer holds the widget,
  // so a thumb on a driving button sees it pressed: by default lit up and opaque (the tinted
  // colour is clamped to 1).
  Color heldColor{1.4f, 1.4f, 1.4f, 1.3f};

  void Visit(Fields& f) override {
    f("onPointerDown", onPointerDown)("onPointerUp", onPointerUp)("heldColor", heldColor);
  }

  // Pointers (fingers, the mouse, a script's names) holding the widget now, or a key that
  // stands in for it (the keyboard's gas for the accelerate button).
  bool held() const { return holders_ > 0 || keyHeld_; }
  void SetKeyHeld(bool on) { keyHeld_ = on; }
  void AddHolder() { ++holders_; }
  void RemoveHolder() { holders_ = holders_ > 0 ? holders_ - 1 : 0; }

 private:
  int holders_ = 0;
  bool keyHeld_ = false;
};

}  // namespace overhill
