#pragma once
// A software render target the tests draw a frame into and read pixels back from.
#include <SDL.h>

#include <vector>

#include "platform/engine/Math.h"

namespace overhill::test {

class SoftwareFrame {
 public:
  SoftwareFrame(int width, int height);
  ~SoftwareFrame();
  SoftwareFrame(const SoftwareFrame&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Color At(int x, int y) const;
  // Whether the pixel is within tolerance of the colour on each of r, g and b.
  bool Near(int x, int y, const SDL_Color& expected, int tolerance = 8) const;
  // Every pixel, row by row.
  std::vector<Uint32> Pixels() const;

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace overhill::test
