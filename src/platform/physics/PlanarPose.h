#pragma once
// Poses in the view plane, where the physics lives. A transform places bodies and colliders by
// its world x, y and the z turns up its hierarchy; its x and y rotations are drawing-only flips.
#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"

namespace overhill {

class Transform;

// A frame in the plane (angle in radians).
struct PlanarPose {
  float x = 0, y = 0, angle = 0;
};

// The world x, y of a transform.
Vector2 PlanarPosition(const Transform& t);
// The sum of the z rotations up the hierarchy (degrees).
float PlanarAngleDegrees(const Transform& t);
PlanarPose PlanarPoseOf(const Transform& t);

// The planar pose of a frame whose chain up to the root turns only about z at unit scale;
// false when a flip, a tilt or a scale is in the chain (the caller then needs the general
// matrix path).
bool PlainPlanarFrame(const Transform& t, PlanarPose& out);

// Where a child frame sits in a parent frame.
inline PlanarPose Relative(const PlanarPose& parent, const PlanarPose& child) {
  const float c = std::cos(parent.angle), s = std::sin(parent.angle);
  const float dx = child.x - parent.x, dy = child.y - parent.y;
  return {c * dx + s * dy, -s * dx + c * dy, child.angle - parent.angle};
}

// The closest angle to `current` that points the same way as `target` (radians), so an
// angle written through a transform (wrapped to [0, 360)) does not unwind a body's turns.
inline float NearestAngle(float current, float target) {
  const float twoPi = 2 * b2_pi;
  float d = std::fmod(target - current, twoPi);
  if (d > b2_pi) d -= twoPi;
  if (d < -b2_pi) d += twoPi;
  return current + d;
}

// Equal but for float noise: a transform read back from a body it was written from.
inline bool Near(float a, float b) {
  return std::fabs(a - b) <= 1e-6f * std::max(1.f, std::fabs(a));
}

// Equal but for the noise of working a pose out of two world poses: near x = 200 a float
// holds a world coordinate to about 1e-5 m, and a collider's place on its body, the
// difference of two such poses, carries that noise whatever its own size. So a tenth of a
// millimetre (far below Box2D's 5 mm slop) counts as unchanged, growing with the distance
// from the origin far out; angles alike in radians.
inline bool NearOnBody(float a, float b, float worldMagnitude) {
  return std::fabs(a - b) <= std::max(1e-4f, 1e-6f * worldMagnitude);
}

}  // namespace overhill
