/*
 * Turns an object by its rate times the frame time, 2.4 degrees for 120 over 0.02 seconds,
 * wrapping each angle.
 */
#include "game/DemoSpinner.h"

namespace overhill {

void DemoSpinner::Update() {
  Vector3 e = transform().localEulerAngles() + degreesPerSecond * Time::deltaTime;
  transform().SetLocalEulerAngles({math::WrapDegrees(e.x), math::WrapDegrees(e.y),
                                   math::WrapDegrees(e.z)});
}

}  // namespace overhill
