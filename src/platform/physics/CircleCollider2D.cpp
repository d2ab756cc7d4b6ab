/*
 * Describes the circle as one shape in the collider's frame, leaving scale and the refusal of
 * empty radii to FixtureBuilder.
 */
#include "CircleCollider2D.h"

namespace overhill {

void CircleCollider2D::Visit(Fields& f) {
  Collider2D::Visit(f);
  f("radius", radius);
}

void CircleCollider2D::Shapes(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = offset;
  s.radius = radius;
  out.push_back(std::move(s));
}

}  // namespace overhill
