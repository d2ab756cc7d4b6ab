/*
 * Turns a camera's transform and lens fields into left-handed view and projection matrices, worked
 * out afresh on each call, and lists the registered cameras in drawing order.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace overhill {

void Camera::Visit(Fields& f) {
  f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)(
      "depth", depth)("backgroundColor", backgroundColor);
}

void LookAt(Transform& transform, const Vector3& point, const Vector3& up) {
  const Vector3 direction = point - transform.position();
  // Normalizing a zero-length direction would divide by zero and put NaN into the rotation.
  if (glm::length(direction) < 1e-6f) return;  // looking at itself: keep the rotation
  const Vector3 forward = glm::normalize(direction);
  Vector3 upHint = up;
  // An up parallel to the view direction gives no roll; pick any perpendicular one.
  if (glm::length(glm::cross(forward, upHint)) < 1e-6f)
    upHint = std::abs(forward.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
  transform.SetRotation(glm::quatLookAtLH(forward, upHint));
}

void Camera::LookAt(const Vector3& point, const Vector3& up) {
  overhill::LookAt(transform(), point, up);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const Vector3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // At 0 or 180 degrees the projection's half-angle tangent is zero or unbounded.
  const float fov = math::Clamp(fieldOfView, 1.f, 179.f) * math::Deg2Rad;
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps the depth range from collapsing to zero: near 0.3 with far 0.1 gives a far plane of
  // 0.3003.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearPlane, farPlane);
}

std::vector<Camera*> Camera::AllInDrawOrder() {
  std::vector<Camera*> cameras;
  for (Camera* c : live_)
    if (!c->destroyed() && !c->gameObject()->destroyed()) cameras.push_back(c);
  // std::sort is not stable, so equal depths need the sequence to keep a fixed order.
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->sequence() < b->sequence();
  });
  return cameras;
}

Camera* Camera::main() {
  // With depths 0 and 1 this picks 0, the camera drawn first, beneath the other.
  auto cameras = AllInDrawOrder();
  return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace overhill
