#pragma once
// A simple polygon of any winding and any number of points; concave outlines are cut into
// convex pieces.
#include "Collider2D.h"

namespace overhill {

class PolygonCollider2D : public Collider2D {
  OVERHILL_COMPONENT(PolygonCollider2D)
 public:
  std::vector<Vector2> points;  // metres, in the collider's frame

  void Visit(Fields& f) override;
  void Shapes(std::vector<ColliderShape>& out) const override;
};

}  // namespace overhill
