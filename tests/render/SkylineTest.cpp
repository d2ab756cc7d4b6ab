// The ground's columns merged into slabs must cover exactly the area under the skyline:
// every point below a column's top, nothing above it, and no pixel twice.
#include <gtest/gtest.h>

#include "platform/render/Skyline.h"

namespace overhill {
namespace {

// The right and bottom edges are left out, so a point on the border of two touching slabs belongs
// to one of them only.
bool Covered(const std::vector<SDL_FRect>& rects, float x, float y) {
  for (const SDL_FRect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

TEST(SkylineTest, SlabsCoverTheAreaUnderTheColumnsExactlyOnce) {
  // y grows downwards, so a smaller top is a taller column: top 30 gives a column 70 high.
  constexpr float kBottom = 100;
  struct Case {
    const char* name;
    std::vector<float> tops;  // columns 10 wide from x = 0
  };
  const Case cases[] = {
      {"rising", {90, 70, 50, 30}},
      {"falling", {30, 50, 70, 90}},
      {"valley", {20, 60, 80, 60, 20}},
      {"peak", {80, 40, 10, 40, 80}},
      {"level runs", {50, 50, 20, 20, 50}},
      {"zigzag", {40, 70, 30, 80, 20, 90}},
      {"below the screen", {120, 40, 150, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SkylineColumn> columns;
    float expectedArea = 0;
    for (std::size_t i = 0; i < c.tops.size(); ++i) {
      columns.push_back({10.f * i, 10.f * (i + 1), c.tops[i]});
      // A top under the bottom edge counts as 0 and takes nothing off the sum: tops 120, 40, 150,
      // 60 give 0 + 600 + 0 + 400 = 1000.
      expectedArea += 10 * std::max(0.f, kBottom - c.tops[i]);
    }
    const auto rects = SkylineRects(columns, kBottom);
    float area = 0;
    for (const SDL_FRect& r : rects) area += r.w * r.h;
    EXPECT_FLOAT_EQ(area, expectedArea);  // with full coverage below: nothing drawn twice
    // Merging must never cost more rectangles than drawing each column by itself.
    EXPECT_LE(rects.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // The samples sit mid-column and half a pixel off the top and bottom, clear of the edges
      // where rounding could decide. A column with top 120 is only sampled at 119.5, which must
      // stay empty.
      const float x = 10.f * i + 5;
      EXPECT_FALSE(Covered(rects, x, c.tops[i] - 0.5f)) << "above column " << i;
      if (c.tops[i] < kBottom) {
        EXPECT_TRUE(Covered(rects, x, c.tops[i] + 0.5f)) << "under column " << i;
        EXPECT_TRUE(Covered(rects, x, kBottom - 0.5f)) << "bottom of column " << i;
      }
    }
  }
}

TEST(SkylineTest, TheLowestSlabSpansTheWholeRun) {
  const auto rects = SkylineRects({{0, 10, 50}, {10, 20, 30}, {20, 30, 60}}, 100);
  bool full = false;
  // The lowest top is 60, so the slab shared by all three columns runs from y 60 to 100. Any
  // position in the result will do.
  for (const SDL_FRect& r : rects) full |= r.x == 0 && r.w == 30 && r.y == 60 && r.h == 40;
  EXPECT_TRUE(full);
}

TEST(SkylineTest, ColumnsApartAreFilledOneByOne) {
  // A slab across both columns would also fill the gap from x 10 to 30. The checks on the second
  // rectangle rely on left-to-right order; its height is 100 - 60 = 40.
  const auto rects = SkylineRects({{0, 10, 50}, {30, 40, 60}}, 100);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_FLOAT_EQ(rects[1].x, 30);
  EXPECT_FLOAT_EQ(rects[1].h, 40);
}

}  // namespace
}  // namespace overhill
