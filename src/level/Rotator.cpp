#include "level/Rotator.h"

namespace overhill {

void Rotator::Visit(Fields& f) {
  f("rotationSpeed", rotationSpeed)("Axis", Axis)("gameDepended", gameDepended);
}

void Rotator::Update() {
  if (gameDepended) return;
  const Vector3 delta = Axis * (rotationSpeed * 50 * Time::deltaTime);
  // A turn in the object's own frame: the delta is applied after the current rotation.
  Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * math::EulerToQuat(delta));
}

}  // namespace overhill
