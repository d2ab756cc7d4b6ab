#pragma once
// The area under a skyline (the ground seen from the side) as few, wide rectangles. The
// software renderer fills a narrow rectangle ten times slower per pixel than a wide one, so
// the columns under a ground's segments are merged into horizontal slabs: the lowest slab
// spans the whole run, the ones above it only the columns that reach that high.
#include <vector>

#include <SDL.h>

namespace overhill {

struct SkylineColumn {
  float x0, x1;  // left and right edge, x0 < x1
  float top;     // screen y of the column's top (y grows downwards)
};

// Columns side by side, left to right (each x0 the previous x1); the area from each top down
// to bottom. Columns out of order or apart are filled one by one.
std::vector<SDL_FRect> SkylineRects(const std::vector<SkylineColumn>& columns, float bottom);

}  // namespace overhill
