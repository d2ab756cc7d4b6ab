#include "platform/render/RenderRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Statics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Sky.h"
#include "platform/render/SpriteRenderer.h"

namespace overhill {

void RegisterRenderComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& registry = ComponentRegistry::Get();
  registry.Register<Camera>();
  registry.Register<ShapeRenderer>();
  registry.Register<SpriteRenderer>();
  registry.Register<ParticleSystem>();
  registry.Register<Sky>();
  Statics::Register<RenderSettings>();
  // Particles move in scaled time with the other animation, headless runs included, so a
  // screenshot shows the same effects a window would.
  Frame::Hooks().animate.push_back(
      [](float scaledDt, float) { ParticleSystem::SimulateAll(scaledDt); });
}

}  // namespace overhill
