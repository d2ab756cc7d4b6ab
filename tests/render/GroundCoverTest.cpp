// The cover must never claim a pixel no ground will paint, and should leave out most of what
// one does.
#include <gtest/gtest.h>

#include "platform/render/GroundCover.h"

namespace overhill {
namespace {

constexpr SDL_Rect kView{0, 0, 256, 100};

int Area(const std::vector<SDL_Rect>& rects) {
  int a = 0;
  for (const SDL_Rect& r : rects) a += r.w * r.h;
  return a;
}

TEST(GroundCoverTest, LeavesOutWhatGroundsCoverAndKeepsTheRest) {
  struct Case {
    const char* what;
    std::vector<SDL_Rect> grounds;  // added in this order
    SDL_Rect drawn;
    std::vector<SDL_Rect> shown;
  };
  const Case cases[] = {
      {"nothing covered", {}, {10, 20, 100, 30}, {{10, 20, 100, 30}}},
      {"covered from 40 down: the lower part goes",
       {{0, 40, 256, 60}}, {0, 20, 256, 50}, {{0, 20, 256, 20}}},
      {"wholly under the ground", {{0, 40, 256, 60}}, {30, 50, 100, 10}, {}},
      {"a piece of ground apart from the bottom covers nothing",
       {{0, 40, 256, 30}}, {0, 20, 256, 50}, {{0, 20, 256, 50}}},
      {"a slab on a slab that reaches the bottom covers both",
       {{0, 60, 256, 40}, {64, 30, 64, 30}}, {0, 0, 256, 100},
       {{0, 0, 64, 60}, {64, 0, 64, 30}, {128, 0, 128, 60}}},
      {"outside the view", {}, {300, 0, 20, 20}, {}},
      // A ragged edge: each tile's piece reaches its lowest open pixel.
      {"one column open in a tile", {{0, 50, 100, 50}, {101, 50, 155, 50}},
       {0, 0, 256, 100}, {{0, 0, 64, 50}, {64, 0, 64, 100}, {128, 0, 128, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroundCover cover;
    cover.Reset(kView);
    for (const SDL_Rect& g : c.grounds) cover.Add(g);
    std::vector<SDL_Rect> shown;
    cover.Visible(c.drawn, shown);
    ASSERT_EQ(shown.size(), c.shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].x, c.shown[i].x) << i;
      EXPECT_EQ(shown[i].y, c.shown[i].y) << i;
      EXPECT_EQ(shown[i].w, c.shown[i].w) << i;
      EXPECT_EQ(shown[i].h, c.shown[i].h) << i;
    }
    EXPECT_EQ(cover.Hides(c.drawn), Area(shown) == 0);
  }
}

}  // namespace
}  // namespace overhill
