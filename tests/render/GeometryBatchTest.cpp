// The batch hands SDL as few calls as it can; what lands on the picture must be what drawing
// each shape on its own, blended, in order, gives.
#include <gtest/gtest.h>

#include "platform/render/GeometryBatch.h"
#include "render/FrameTestSupport.h"

namespace overhill::test {
namespace {

struct Shape {
  SDL_FPoint a, b, c;
  SDL_Color colour;
};

// Opaque and translucent triangles in one run, overlapping, the later over the earlier: an
// opaque one over a translucent one must hide it where they meet, a translucent one must show
// what is beneath.
TEST(GeometryBatchTest, OpaqueAndTranslucentTrianglesOfOneRunLandAsDrawnOneByOne) {
  const Shape shapes[] = {
      {{0, 0}, {60, 0}, {0, 60}, {200, 40, 40, 255}},
      {{10, 10}, {70, 20}, {20, 70}, {40, 200, 40, 120}},
      {{30, 5}, {64, 40}, {25, 64}, {40, 40, 200, 255}},
      {{0, 30}, {50, 64}, {0, 64}, {250, 250, 250, 60}},
      {{5, 50}, {20, 35}, {35, 60}, {10, 10, 10, 255}},
  };
  SoftwareFrame batched(64, 64), oneByOne(64, 64);
  for (SDL_Renderer* r : {batched.renderer(), oneByOne.renderer()}) {
    SDL_SetRenderDrawColor(r, 20, 30, 50, 255);
    SDL_RenderClear(r);
  }
  GeometryBatch batch(batched.renderer());
  SDL_SetRenderDrawBlendMode(oneByOne.renderer(), SDL_BLENDMODE_BLEND);
  for (const Shape& s : shapes) {
    batch.Triangle(s.a, s.b, s.c, s.colour);
    const SDL_Vertex v[3] = {{s.a, s.colour, {0, 0}}, {s.b, s.colour, {0, 0}}, {s.c, s.colour, {0, 0}}};
    SDL_RenderGeometry(oneByOne.renderer(), nullptr, v, 3, nullptr, 0);
  }
  batch.Submit();
  EXPECT_EQ(batch.drawCalls(), 1);
  EXPECT_EQ(batched.Pixels(), oneByOne.Pixels());
}

// On the software renderer a shade goes out as copies of a strip of its colour: over a
// picture of two colours, taller than a strip and partly off the shade, every pixel under it
// must be the blend of the shade over it (to a level of 255), every other one untouched. The
// second frame's shade is wider and of another colour, so the strip is made again.
TEST(GeometryBatchTest, AShadeBlendsOverWhatIsBeneathAndNothingElse) {
  struct Case {
    SDL_Rect shade;
    SDL_Color colour;
  };
  const Case cases[] = {{{10, 5, 100, 140}, {0, 0, 0, 150}}, {{0, 0, 200, 150}, {255, 255, 255, 100}}};
  SoftwareFrame frame(200, 150);
  GeometryBatch batch(frame.renderer());
  const SDL_Color left{200, 120, 40, 255}, right{10, 250, 99, 255};
  for (const Case& c : cases) {
    SDL_SetRenderDrawColor(frame.renderer(), left.r, left.g, left.b, 255);
    SDL_RenderClear(frame.renderer());
    const SDL_Rect half{100, 0, 100, 150};
    SDL_SetRenderDrawColor(frame.renderer(), right.r, right.g, right.b, 255);
    SDL_RenderFillRect(frame.renderer(), &half);
    const SDL_Rect& r = c.shade;
    batch.Shade(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
                static_cast<float>(r.y + r.h), c.colour);
    batch.Submit();
    SDL_RenderPresent(frame.renderer());
    auto blend = [&](const SDL_Color& under) {
      auto one = [&](Uint8 u, Uint8 d) {
        return static_cast<Uint8>((u * (255 - c.colour.a) + d * c.colour.a + 127) / 255);
      };
      return SDL_Color{one(under.r, c.colour.r), one(under.g, c.colour.g), one(under.b, c.colour.b), 255};
    };
    for (int y = 0; y < 150; y += 7)
      for (int x = 0; x < 200; x += 3) {
        const SDL_Color under = x < 100 ? left : right;
        const bool shaded = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        ASSERT_TRUE(frame.Near(x, y, shaded ? blend(under) : under, shaded ? 1 : 0))
            << "at " << x << ", " << y << " under the shade of " << r.w << " x " << r.h;
      }
  }
}

}  // namespace
}  // namespace overhill::test
