/*
 * Describes the points as one chain, offset added and order kept, because their direction decides
 * which side collides.
 */
#include "EdgeCollider2D.h"

namespace overhill {

void EdgeCollider2D::Visit(Fields& f) {
  Collider2D::Visit(f);
  f("points", points);
}

void EdgeCollider2D::Shapes(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Chain;
  s.points.reserve(points.size());
  for (Vector2 p : points) s.points.push_back(p + offset);
  out.push_back(std::move(s));
}

}  // namespace overhill
