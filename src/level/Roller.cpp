#include "level/Roller.h"

#include "platform/physics/Rigidbody2D.h"

namespace overhill {

void Roller::Visit(Fields& f) {
  f("torqueVal", torqueVal)("isActive", isActive)("randVal", randVal);
  f.Method("ActivateRoller", this, &Roller::ActivateRoller);
}

void Roller::ActivateRoller(int val) {
  isActive = true;
  Log::Info("ActivateRoller");
  if (val == 2) randVal = -1;
  else if (val == 1) randVal = 1;
  else if (val == 0) randVal = Random::value();
}

void Roller::Update() {
  // A paused frame adds nothing, so a pause does not wind the roller up.
  if (!isActive || Time::deltaTime <= 0) return;
  Rigidbody2D* body = gameObject()->GetComponent<Rigidbody2D>();
  if (!body) return;
  body->AddTorque(randVal > 0.5f ? torqueVal : -torqueVal, ForceMode2D::Impulse);
}

}  // namespace overhill
