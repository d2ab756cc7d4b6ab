/*
 * Reduces a transform's place in its hierarchy to x, y and one angle. PlainPlanarFrame works that
 * out from local values alone, and refuses when a link in the chain would make the shortcut wrong.
 */
#include "PlanarPose.h"

#include "platform/engine/Transform.h"

namespace overhill {

Vector2 PlanarPosition(const Transform& t) {
  const Vector3 p = t.position();
  return {p.x, p.y};
}

float PlanarAngleDegrees(const Transform& t) {
  float z = 0;
  for (const Transform* p = &t; p; p = p->parent()) z += p->localEulerAngles().z;
  return z;
}

PlanarPose PlanarPoseOf(const Transform& t) {
  const Vector2 p = PlanarPosition(t);
  return {p.x, p.y, PlanarAngleDegrees(t) * math::Deg2Rad};
}

// Recurses to the root before composing, and writes out only on success. A root starts from the
// zero pose.
bool PlainPlanarFrame(const Transform& t, PlanarPose& out) {
  const Vector3& e = t.localEulerAngles();
  const Vector3& s = t.localScale();
  if (e.x != 0 || e.y != 0 || s.x != 1 || s.y != 1 || s.z != 1) return false;
  PlanarPose parent;
  if (t.parent() && !PlainPlanarFrame(*t.parent(), parent)) return false;
  const Vector3& lp = t.localPosition();
  const float c = std::cos(parent.angle), sn = std::sin(parent.angle);
  // A parent at (1, 0) turned 90 degrees puts local (2, 0) at (1, 2).
  out = {parent.x + c * lp.x - sn * lp.y, parent.y + sn * lp.x + c * lp.y,
         parent.angle + e.z * math::Deg2Rad};
  return true;
}

}  // namespace overhill
