#include "platform/widgets/RectTransform.h"

#include <glm/matrix.hpp>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"

namespace overhill {
namespace {

struct Placement {
  UiRect local;     // in the object's own space, origin at its pivot
  glm::mat3 toCanvas{1.f};
};

UiRect ReferenceRect() {
  const Vector2 half(Canvas::kReferenceWidth / 2, Canvas::kReferenceHeight / 2);
  return {-half, half};
}

glm::mat3 Translation(const Vector2& d) {
  glm::mat3 m(1.f);
  m[2] = glm::vec3(d, 1);
  return m;
}

glm::mat3 RotationScale(float degrees, const Vector2& scale) {
  const float c = std::cos(degrees * math::Deg2Rad), s = std::sin(degrees * math::Deg2Rad);
  glm::mat3 m(1.f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  return m;
}

Placement Place(const GameObject* go) {
  // A canvas is the whole reference area, wherever its object sits: it is drawn in screen
  // space. An object outside any canvas is placed as if on one.
  if (!go || go->GetComponent<Canvas>()) return {ReferenceRect(), glm::mat3(1.f)};
  const Transform* parentTransform = go->transform().parent();
  const Placement parent =
      parentTransform ? Place(parentTransform->gameObject()) : Placement{ReferenceRect()};

  // No RectTransform: stretch over the parent, as a plain group does.
  Vector2 anchorMin(0, 0), anchorMax(1, 1), sizeDelta(0, 0), pivot(0.5f, 0.5f);
  if (const auto* rt = go->GetComponent<RectTransform>()) {
    anchorMin = rt->anchorMin;
    anchorMax = rt->anchorMax;
    sizeDelta = rt->sizeDelta;
    pivot = rt->pivot;
  }
  const Vector2 parentSize = parent.local.size();
  const Vector2 aMin = parent.local.min + anchorMin * parentSize;
  const Vector2 aMax = parent.local.min + anchorMax * parentSize;
  const Vector2 size = (aMax - aMin) + sizeDelta;
  const Vector3& lp = go->transform().localPosition();
  const Vector2 pivotInParent = aMin + (aMax - aMin) * pivot + Vector2(lp.x, lp.y);

  const Vector3& scale = go->transform().localScale();
  Placement out;
  out.local = {-pivot * size, (Vector2(1, 1) - pivot) * size};
  out.toCanvas = parent.toCanvas * Translation(pivotInParent) *
                 RotationScale(go->transform().localEulerAngles().z, Vector2(scale.x, scale.y));
  return out;
}

}  // namespace

UiRect RectTransform::LocalRectOf(const GameObject* go) { return Place(go).local; }

glm::mat3 RectTransform::CanvasMatrixOf(const GameObject* go) { return Place(go).toCanvas; }

UiRect RectTransform::CanvasRectOf(const GameObject* go) {
  const Placement p = Place(go);
  const Vector2 corners[4] = {p.local.min, {p.local.max.x, p.local.min.y}, p.local.max,
                              {p.local.min.x, p.local.max.y}};
  UiRect bounds;
  for (int i = 0; i < 4; ++i) {
    const Vector2 c(p.toCanvas * glm::vec3(corners[i], 1));
    bounds.min = i == 0 ? c : glm::min(bounds.min, c);
    bounds.max = i == 0 ? c : glm::max(bounds.max, c);
  }
  return bounds;
}

bool RectTransform::ContainsCanvasPoint(const GameObject* go, const Vector2& canvasPoint) {
  const Placement p = Place(go);
  // A rectangle scaled to nothing (a button growing from scale 0) cannot be hit.
  if (std::abs(glm::determinant(p.toCanvas)) < 1e-9f) return false;
  const Vector2 local(glm::inverse(p.toCanvas) * glm::vec3(canvasPoint, 1));
  return p.local.Contains(local);
}

}  // namespace overhill
