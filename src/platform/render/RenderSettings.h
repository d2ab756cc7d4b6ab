#pragma once
// The scene's look that is not any one object's: the sky material and the fog. The level
// setup picks a sky and a fog colour per load; the Sky component sets them from a scene.
#include <optional>

#include "platform/engine/Math.h"
#include "platform/render/SkyMaterial.h"

namespace overhill {

struct RenderSettings {
  // None: the camera's background colour fills the screen.
  static inline std::optional<SkyMaterial> skybox;
  static inline bool fog = false;
  static inline Color fogColor{0.78f, 0.86f, 0.92f, 1};
  // Linear fog between these distances from the camera, in world units.
  static inline float fogStartDistance = 150;
  static inline float fogEndDistance = 600;
  // How much of the fog colour the farthest objects take (1: they vanish into it).
  static inline float fogMaxAmount = 0.85f;

  // The fraction of fog colour at a distance from the camera (0 when fog is off).
  static float FogAmount(float distance);
  // colour with the fog at that distance laid over it; alpha is kept.
  static Color Fogged(const Color& colour, float distance);

  static void ResetStatics();
};

}  // namespace overhill
