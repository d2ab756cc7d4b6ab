#pragma once
// Queries of the 2D physics world and its global settings: gravity and which layers collide.
#include <limits>
#include <vector>

#include "RaycastHit2D.h"
#include "platform/engine/Math.h"

namespace overhill {

class Physics2D {
 public:
  // Every layer but "OpponentPath", which only a mask naming it sees.
  static constexpr int AllLayers = -1;
  static constexpr int DefaultRaycastLayers = AllLayers;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static inline Vector2 gravity{0, -9.81f};  // m/s^2, read at every step

  // The nearest solid collider on the ray (triggers are skipped, and so is a collider the
  // origin lies inside); a false hit when none. direction need not be unit length.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = DefaultRaycastLayers);
  // Every such collider on the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = kInfinity,
                                              int layerMask = DefaultRaycastLayers);

  // The collision matrix: by default every layer meets every other, except "OpponentPath",
  // which meets nothing.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers a collider on this layer touches, as a mask.
  static int GetLayerCollisionMask(int layer);

  static void ResetStatics();
};

}  // namespace overhill
