/*
 * Describes the box as one four-cornered polygon around the offset, its edge radius passed on as
 * the polygon's skin.
 */
#include "BoxCollider2D.h"

#include <cmath>

namespace overhill {

void BoxCollider2D::Visit(Fields& f) {
  Collider2D::Visit(f);
  f("size", size)("edgeRadius", edgeRadius);
}

void BoxCollider2D::Shapes(std::vector<ColliderShape>& out) const {
  // Without fabs, one negative side would turn the corners clockwise.
  const float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  s.radius = std::max(edgeRadius, 0.f);
  s.points = {offset + Vector2{-hx, -hy}, offset + Vector2{hx, -hy}, offset + Vector2{hx, hy},
              offset + Vector2{-hx, hy}};
  out.push_back(std::move(s));
}

}  // namespace overhill
