#include "level/Pendulum.h"

#include <cmath>

namespace overhill {

void Pendulum::Visit(Fields& f) {
  f("pivot", pivot)("speed", speed)("startAngle", startAngle)("endAngle", endAngle);
  f("fTimer", fTimer)("dragging", dragging);
}

void Pendulum::FixedUpdate() {
  if (dragging) return;
  const float dt = Time::deltaTime;
  // The phase starts at -pi/2 so the swing begins at startAngle, not in the middle.
  const float s = std::sin(fTimer * speed - 1.5707964f);
  const float angle = math::LerpUnclamped(startAngle, endAngle, (s + 1) * 0.5f);
  if (GameObject* p = pivot.get()) p->transform().SetEulerAngles({0, 0, angle});
  fTimer += dt;
  startAngle = math::Clamp(startAngle - 5 * dt, -endAngle, 0);
}

}  // namespace overhill
