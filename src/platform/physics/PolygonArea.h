#pragma once
// The signed area of a closed polygon (positive when counter-clockwise), for any point type
// with x and y: our vectors while a collider cuts its pieces, Box2D's once they are placed.
#include <cstddef>
#include <vector>

namespace overhill {

template <typename Point>
float SignedArea(const std::vector<Point>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

}  // namespace overhill
