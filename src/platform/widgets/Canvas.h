#pragma once
// The root of a piece of UI. Canvas units: a 1920 x 1080 reference with (0, 0) at the centre
// and y up, whatever the window's size. Disabling the Canvas component hides it and stops its
// pointer input; its object and behaviours run on.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace overhill {

class Canvas : public Component {
  OVERHILL_COMPONENT(Canvas)
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  // Higher draws on top; equal orders draw in scene order (later on top).
  int sortingOrder = 0;

  void Visit(Fields& f) override { f("sortingOrder", sortingOrder); }

  // Shown: enabled and on an active object.
  bool visible() const { return isActiveAndEnabled(); }

  // The visible canvases, bottom first (drawing order; the pointer tries them from the back).
  static std::vector<Canvas*> InDrawOrder();
  // Listed while enabled on an active object, so a frame need not search every object.
  ~Canvas() override { std::erase(live_, this); }
  void OnEnable() override { live_.push_back(this); }
  void OnDisable() override { std::erase(live_, this); }
  static void ResetStatics() { live_.clear(); }

  // Window pixels (y up from the bottom, as Input::mousePosition) to canvas units and back.
  // The reference rectangle is fitted whole and centred in the window (uniform scale).
  static Vector2 WindowToCanvas(const Vector2& pixels, const Vector2& windowSize);
  static Vector2 CanvasToWindow(const Vector2& canvas, const Vector2& windowSize);
  // Window pixels per canvas unit.
  static float ScaleFactor(const Vector2& windowSize);

 private:
  static inline std::vector<Canvas*> live_;
};

}  // namespace overhill
