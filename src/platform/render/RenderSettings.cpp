/*
 * Works out how strongly fog covers something at a given distance and blends that into a colour,
 * from shared static settings.
 */
#include "platform/render/RenderSettings.h"

namespace overhill {

float RenderSettings::FogAmount(float distance) {
  if (!fog) return 0;
  const float span = fogEndDistance - fogStartDistance;
  // An empty or reversed range becomes a hard step at fogEndDistance, avoiding a division by zero.
  // With the defaults, 375 gives 0.5, and 0.425 after fogMaxAmount.
  const float t = span <= 0 ? (distance >= fogEndDistance ? 1.f : 0.f)
                            : (distance - fogStartDistance) / span;
  return math::Clamp01(t) * math::Clamp01(fogMaxAmount);
}

Color RenderSettings::Fogged(const Color& colour, float distance) {
  const float amount = FogAmount(distance);
  if (amount <= 0) return colour;
  Color c = math::Lerp(colour, fogColor, amount);
  c.a = colour.a;
  return c;
}

void RenderSettings::ResetStatics() {
  skybox.reset();
  fog = false;
  fogColor = Color{0.78f, 0.86f, 0.92f, 1};
  fogStartDistance = 150;
  fogEndDistance = 600;
  fogMaxAmount = 0.85f;
}

}  // namespace overhill
