#include "platform/render/ShapeRenderer.h"

#include <array>
#include <cmath>
#include <numeric>

namespace overhill {

void ShapeRenderer::Visit(Fields& f) {
  WorldDrawable::Visit(f);
  f("kind", kind)("points", points)("size", size)("radius", radius)("segments", segments)(
      "fillColor", fillColor)("filled", filled)("outlineColor", outlineColor)("outlineWidth",
                                                                               outlineWidth);
}

std::vector<Vector2> ShapeRenderer::Outline() const {
  switch (kind) {
    case ShapeKind::Rectangle: {
      const Vector2 h = size * 0.5f;
      return {{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}};
    }
    case ShapeKind::Circle: {
      const int n = std::max(segments, 3);
      std::vector<Vector2> out(n);
      for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        out[i] = {radius * std::cos(a), radius * std::sin(a)};
      }
      return out;
    }
    default:
      return points;
  }
}

const std::vector<int>& ShapeRenderer::FillTriangles() {
  std::vector<Vector2> outline = Outline();
  if (outline != triangulated_) {
    triangulated_ = std::move(outline);
    triangles_ = TriangulatePolygon(triangulated_);
  }
  return triangles_;
}

namespace {

float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<int> TriangulatePolygon(const std::vector<Vector2>& polygon) {
  std::vector<int> out;
  const int n = static_cast<int>(polygon.size());
  if (n < 3) return out;
  std::vector<int> ring(n);
  std::iota(ring.begin(), ring.end(), 0);
  float area = 0;
  for (int i = 0; i < n; ++i) area += Cross({0, 0}, polygon[i], polygon[(i + 1) % n]);
  if (area < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise

  // Ear clipping; a polygon that is not simple may leave a remainder, which is dropped
  // rather than looping for ever.
  int guard = 0;
  while (ring.size() > 3 && guard < 2 * n * n) {
    const int m = static_cast<int>(ring.size());
    bool clipped = false;
    for (int i = 0; i < m && !clipped; ++i, ++guard) {
      const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const Vector2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        const int ik = ring[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        if (InTriangle(polygon[ik], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + i);
      clipped = true;
    }
    if (!clipped) break;
  }
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

void FieldCodec<ShapeKind>::Read(const Json& j, ShapeKind& v, FieldContext&) {
  static constexpr std::array<const char*, 5> kNames = {"Polygon", "Line", "Rectangle", "Circle",
                                                        "Ground"};
  if (j.is_number_integer()) {
    const int i = j.get<int>();
    if (i < 0 || i >= static_cast<int>(kNames.size())) throw FieldError("no shape kind " + j.dump());
    v = static_cast<ShapeKind>(i);
    return;
  }
  if (j.is_string()) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (j.get<std::string>() == kNames[i]) {
        v = static_cast<ShapeKind>(i);
        return;
      }
  }
  throw FieldError("expected a shape kind: Polygon, Line, Rectangle, Circle or Ground");
}

}  // namespace overhill
