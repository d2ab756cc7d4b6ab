#include "driving/CamFollow2D.h"

#include "platform/render/Camera.h"

namespace overhill {

void CamFollow2D::Visit(Fields& f) {
  f("target", target)("offset", offset)("xAngle", xAngle)("follow", follow);
  f.Method("StopCam", this, &CamFollow2D::StopCam);
}

void CamFollow2D::Awake() {
  instance = this;
  offset.z = kStartDistance;
}

void CamFollow2D::LookAt(const Vector3& point) {
  if (glm::length(point - transform().position()) < 1e-6f) return;
  overhill::LookAt(transform(), point, Vector3(0, 1, 0));
}

void CamFollow2D::Update() {
  GameObject* followed = target.get();
  if (!followed) return;
  const float dt = Time::deltaTime;
  if (follow) {
    const Vector3 at = followed->transform().position();
    _targetPos = at + offset;
    transform().SetPosition(math::Lerp(transform().position(), _targetPos, dt * 100));
    targetPosFlattened = {at.x + (5 - offset.x * xAngle), at.y, 0};
    LookAt(targetPosFlattened);
    offset.z = std::min(offset.z + dt * kFlyInSpeed, kNearDistance);
  } else {
    LookAt(targetPosFlattened);
    Vector3 p = transform().position();
    p.z = math::Lerp(p.z, 0.f, dt * 1.5f);
    transform().SetPosition(p);
  }
}

}  // namespace overhill
