/*
 * Clicks and tint share one interactability test, so a disabled button shows disabledColor even
 * while pressed.
 */
#include "platform/widgets/Button.h"

namespace overhill {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

Color Button::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace overhill
