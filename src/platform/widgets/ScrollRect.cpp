#include "platform/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/widgets/RectTransform.h"

namespace overhill {

void ScrollRect::BeginDrag(const Vector2& pressPoint) {
  dragging_ = false;
  GameObject* moved = content.get();
  if (!moved) return;
  // The children's reach in canvas units, against this object's rectangle.
  bool any = false;
  float left = 0, right = 0;
  for (Transform* child : moved->transform().children()) {
    if (!child->gameObject()->activeSelf()) continue;
    const UiRect r = RectTransform::CanvasRectOf(child->gameObject());
    left = any ? std::min(left, r.min.x) : r.min.x;
    right = any ? std::max(right, r.max.x) : r.max.x;
    any = true;
  }
  if (!any) return;
  const UiRect window = RectTransform::CanvasRectOf(gameObject());
  // Leftwards until the last child's right edge meets the window's (less the margin),
  // rightwards until the first child's left edge does; zero is always allowed, so content placed beyond those
  // limits stays where it is until dragged back in.
  minShift_ = std::min(0.f, window.max.x - edgeMargin - right);
  maxShift_ = std::max(0.f, window.min.x + edgeMargin - left);

  const Transform* parent = moved->transform().parent();
  const float scale =
      parent ? std::abs(RectTransform::CanvasMatrixOf(parent->gameObject())[0][0]) : 1.f;
  unitsPerCanvas_ = scale > 1e-6f ? 1 / scale : 1.f;
  pressX_ = pressPoint.x;
  startX_ = moved->transform().localPosition().x;
  dragging_ = true;
}

void ScrollRect::Drag(const Vector2& point) {
  GameObject* moved = content.get();
  if (!dragging_ || !moved) return;
  const float shift = std::clamp(point.x - pressX_, minShift_, maxShift_);
  Vector3 p = moved->transform().localPosition();
  p.x = startX_ + shift * unitsPerCanvas_;
  moved->transform().SetLocalPosition(p);
}

void ScrollRect::EndDrag() { dragging_ = false; }

}  // namespace overhill
