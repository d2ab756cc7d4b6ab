/*
 * Gives tests an in-memory picture: SDL's software renderer draws into an ARGB surface, and pixels
 * are read straight from that surface's memory.
 */
#include "FrameTestSupport.h"

#include <cstdlib>

namespace overhill::test {

// Members are initialised in declaration order, so the surface exists before the renderer made for
// it.
SoftwareFrame::SoftwareFrame(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(SDL_CreateSoftwareRenderer(surface_)) {}

SoftwareFrame::~SoftwareFrame() {
  // The renderer draws into the surface and so goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

SDL_Color SoftwareFrame::At(int x, int y) const {
  // SDL may still hold queued draw commands; without the flush the pixel could be stale.
  SDL_RenderFlush(renderer_);
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
  SDL_Color c;
  SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

std::vector<Uint32> SoftwareFrame::Pixels() const {
  SDL_RenderFlush(renderer_);
  std::vector<Uint32> out;
  out.reserve(static_cast<std::size_t>(surface_->w) * static_cast<std::size_t>(surface_->h));
  for (int y = 0; y < surface_->h; ++y) {
    // Rows are copied singly because the pitch, in bytes, may exceed the width of the four-byte
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                      y * surface_->pitch);
    out.insert(out.end(), row, row + surface_->w);
  }
  return out;
}

bool SoftwareFrame::Near(int x, int y, const SDL_Color& e, int tolerance) const {
  const SDL_Color c = At(x, y);
  return std::abs(c.r - e.r) <= tolerance && std::abs(c.g - e.g) <= tolerance &&
         std::abs(c.b - e.b) <= tolerance;
}

}  // namespace overhill::test
