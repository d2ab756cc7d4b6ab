/*
 * Turns an outline into polygon pieces small enough for Box2D. Shapes first brings the points to
 * counter-clockwise order, which the convexity test and the ear clipping both depend on. A convex
 * outline is then split into a fan around its first point, and a concave one goes through
 * Triangulate.
 */
#include "PolygonCollider2D.h"

#include <algorithm>

#include "PolygonArea.h"

namespace overhill {
namespace {

constexpr std::size_t kMaxPieceVertices = 8;  // what one Box2D polygon holds

// Twice the signed area of triangle o, a, b: positive when the path turns left at a, zero when the
// three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Holds only for counter-clockwise input, where a right turn means a dent. Points in line pass.
bool IsConvex(const std::vector<Vector2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  return true;
}

// Points on an edge count as inside, so an ear touched by another vertex is not cut.
bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Cuts a counter-clockwise simple polygon into triangles by clipping ears.
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> p) {
  std::vector<std::vector<Vector2>> out;
  while (p.size() > 3) {
    const std::size_t n = p.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      const Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      // A reflex or flat corner cannot be an ear.
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (std::size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        if (InTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      // Removing the tip b leaves a and c joined by the cut edge, so each pass shortens the
      // outline by one point.
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // not a simple polygon: keep what was cut
  }
  if (p.size() == 3) out.push_back(p);
  return out;
}

}  // namespace

void PolygonCollider2D::Visit(Fields& f) {
  Collider2D::Visit(f);
  f("points", points);
}

void PolygonCollider2D::Shapes(std::vector<ColliderShape>& out) const {
  std::vector<Vector2> p;
  for (Vector2 q : points)
    if (p.empty() || q != p.back()) p.push_back(q + offset);
  while (p.size() > 1 && p.front() == p.back()) p.pop_back();
  if (p.size() < 3) return;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  std::vector<std::vector<Vector2>> pieces;
  if (IsConvex(p)) {
    // A fan of pieces that each fit one Box2D polygon.
    for (std::size_t start = 1; start + 1 < p.size(); start += kMaxPieceVertices - 2) {
      // Neighbouring pieces share a spoke, hence the step of six: ten points give 0 to 7, then 0,
      // 7, 8, 9.
      std::vector<Vector2> piece{p[0]};
      for (std::size_t k = start; k < p.size() && piece.size() < kMaxPieceVertices; ++k)
        piece.push_back(p[k]);
      pieces.push_back(std::move(piece));
    }
  } else {
    pieces = Triangulate(p);
  }
  for (auto& piece : pieces) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.points = std::move(piece);
    out.push_back(std::move(s));
  }
}

}  // namespace overhill
