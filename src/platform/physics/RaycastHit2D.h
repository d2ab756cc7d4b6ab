#pragma once
// What a ray cast found. Pointers are valid for the current frame; keep a Ref across frames.
#include "platform/engine/Math.h"

namespace overhill {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;    // none when nothing was hit
  Rigidbody2D* rigidbody = nullptr;  // the collider's body, none for static colliders
  Vector2 point{0, 0};
  Vector2 normal{0, 0};  // the surface normal at the point, facing the ray's origin
  float distance = 0;    // metres from the origin
  float fraction = 0;    // distance / the cast's length

  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace overhill
