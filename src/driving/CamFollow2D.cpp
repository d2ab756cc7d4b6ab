#include "driving/CamFollow2D.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace overhill {
namespace {

// Where the followed object is drawn this frame: a body between its last two fixed steps (so
// the view moves as evenly as the car on screen), anything else where it stands.
Vector3 DrawnPositionOf(GameObject& followed) {
  Vector3 at = followed.transform().position();
  if (auto* body = followed.GetComponent<Rigidbody2D>(); body && body->isActiveAndEnabled()) {
    const Vector2 drawn = body->drawnPosition();
    at.x = drawn.x;
    at.y = drawn.y;
  }
  return at;
}

}  // namespace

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
    const Vector3 at = DrawnPositionOf(*followed);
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
