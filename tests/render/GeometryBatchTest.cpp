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

}  // namespace
}  // namespace overhill::test
