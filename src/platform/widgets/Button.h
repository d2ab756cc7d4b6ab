#pragma once
// A clickable widget: a pointer that goes down and comes up on it clicks it while it is
// interactable. The graphic on the same object is drawn tinted by the state colour.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/UiEvent.h"

namespace overhill {

class Button : public Component {
  OVERHILL_COMPONENT(Button)
 public:
  bool interactable = true;
  UiEvent onClick;
  // Multiplied into the graphic's colour when drawing.
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Visit(Fields& f) override {
    f("interactable", interactable)("onClick", onClick)("normalColor", normalColor)(
        "pressedColor", pressedColor)("disabledColor", disabledColor);
  }

  // Takes clicks: interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // Raises onClick when interactable; returns whether it did.
  bool Click();
  bool pressed() const { return pressed_; }
  void SetPressed(bool on) { pressed_ = on; }
  // The colour the graphic is multiplied by now.
  Color CurrentTint() const;

 private:
  bool pressed_ = false;
};

}  // namespace overhill
