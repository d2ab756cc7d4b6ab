#pragma once
// An open polyline: level terrain, ramps, guide surfaces. It collides on one side only, the
// left of the direction the points run in: points written left to right collide from above
// (a road), points written right to left collide from below (a ceiling). Bodies coming from
// the other side pass through, so a wheel pushed under the road comes back out on top instead
// of being trapped. Ray casts see it from both sides. The ends are extended straight, so
// nothing snags on the first or last vertex.
#include "Collider2D.h"

namespace overhill {

class EdgeCollider2D : public Collider2D {
  OVERHILL_COMPONENT(EdgeCollider2D)
 public:
  std::vector<Vector2> points;  // metres, in the collider's frame; at least two

  void Visit(Fields& f) override;
  void Shapes(std::vector<ColliderShape>& out) const override;
};

}  // namespace overhill
