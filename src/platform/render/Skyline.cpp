#include "platform/render/Skyline.h"

#include <algorithm>
#include <cmath>

namespace overhill {
namespace {

bool SideBySide(const std::vector<SkylineColumn>& columns) {
  for (std::size_t i = 1; i < columns.size(); ++i)
    if (std::abs(columns[i].x0 - columns[i - 1].x1) > 1e-3f) return false;
  return true;
}

}  // namespace

std::vector<SDL_FRect> SkylineRects(const std::vector<SkylineColumn>& columns, float bottom) {
  std::vector<SDL_FRect> rects;
  if (!SideBySide(columns)) {
    for (const SkylineColumn& c : columns)
      if (c.top < bottom) rects.push_back({c.x0, c.top, c.x1 - c.x0, bottom - c.top});
    return rects;
  }
  // A histogram walk: the stack holds open slabs, tops rising (smaller y) towards its end.
  // A lower column closes every slab above its top, from the slab's start to here.
  struct Open {
    float x;
    float top;
  };
  std::vector<Open> stack;
  auto closeAbove = [&](float x, float top) {
    float start = x;
    while (!stack.empty() && stack.back().top < top) {
      const Open open = stack.back();
      stack.pop_back();
      // The slab reaches down to the next open one, or to this column's top if that is
      // higher; what lies below it stays open.
      const float below = stack.empty() ? bottom : stack.back().top;
      const float floorY = std::min(top, below);
      if (floorY > open.top && x > open.x)
        rects.push_back({open.x, open.top, x - open.x, floorY - open.top});
      start = open.x;
    }
    return start;
  };
  for (const SkylineColumn& c : columns) {
    const float top = std::min(c.top, bottom);
    const float start = closeAbove(c.x0, top);
    if (stack.empty() || stack.back().top > top) stack.push_back({start, top});
  }
  if (!columns.empty()) closeAbove(columns.back().x1, bottom);
  return rects;
}

}  // namespace overhill
