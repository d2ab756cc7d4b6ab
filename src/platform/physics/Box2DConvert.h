#pragma once
// Our value types as Box2D takes them. Engine side only (physics sources), like Box2D itself.
#include <box2d/box2d.h>

#include "Rigidbody2D.h"
#include "platform/engine/Math.h"

namespace overhill {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

}  // namespace overhill
