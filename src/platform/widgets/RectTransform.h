#pragma once
// The rectangle of a UI object. The object's Transform local x, y is the offset of its pivot
// from the anchor point in the parent's rectangle (the point between anchorMin and anchorMax
// weighted by the pivot); with anchorMin != anchorMax the rectangle stretches with the
// parent, sizeDelta adding to the stretch. A Canvas object's rectangle is the whole reference
// area. An object with no RectTransform inside a canvas stretches over its parent's rectangle
// (a plain group).
//
// Local scale and z rotation apply about the pivot and pass down to the children, so a page
// tweened from scale 0 grows from its pivot.
#include <glm/mat3x3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace overhill {

class GameObject;

struct UiRect {
  Vector2 min{0, 0};
  Vector2 max{0, 0};
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(const Vector2& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

class RectTransform : public Component {
  OVERHILL_COMPONENT(RectTransform)
 public:
  Vector2 sizeDelta{100, 100};
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};

  void Visit(Fields& f) override {
    f("sizeDelta", sizeDelta)("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot);
  }

  // The object's rectangle in its own space: origin at its pivot, before its scale.
  static UiRect LocalRectOf(const GameObject* go);
  // Maps the object's own space to canvas units (scales and z rotations of the object and its
  // parents up to the canvas applied).
  static glm::mat3 CanvasMatrixOf(const GameObject* go);
  // The axis-aligned bounds of the object's rectangle in canvas units.
  static UiRect CanvasRectOf(const GameObject* go);
  // Whether a point in canvas units lies on the object's rectangle (rotation respected).
  static bool ContainsCanvasPoint(const GameObject* go, const Vector2& canvasPoint);

  UiRect LocalRect() const { return LocalRectOf(gameObject()); }
  UiRect CanvasRect() const { return CanvasRectOf(gameObject()); }
};

}  // namespace overhill
