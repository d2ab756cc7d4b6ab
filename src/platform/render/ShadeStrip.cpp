/*
 * Lays a translucent colour over rectangles by copying from a cached strip texture. Draw finds the
 * widest rectangle and has Make widen or recolour the strip where needed, then sets the alpha and
 * copies the strip down each rectangle in pieces.
 */
#include "platform/render/ShadeStrip.h"

#include <algorithm>

namespace overhill {

ShadeStrip::~ShadeStrip() {
  if (strip_) SDL_DestroyTexture(strip_);
}

bool ShadeStrip::Make(int width, const SDL_Color& colour) {
  // Alpha is left out of the comparison because Draw applies it to the whole texture, so a fade
  // reuses the same pixels.
  if (strip_ && width <= width_ && colour.r == colour_.r && colour.g == colour_.g &&
      colour.b == colour_.b)
    return true;
  if (!strip_ || width > width_) {
    if (strip_) SDL_DestroyTexture(strip_);
    // No alpha in the pixels: the blitter's fast path is for an opaque source and one alpha.
    strip_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               width, kRows);
    width_ = strip_ ? width : 0;
    if (!strip_) return false;
    SDL_SetTextureBlendMode(strip_, SDL_BLENDMODE_BLEND);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(strip_, nullptr, &pixels, &pitch) != 0) return false;
  const Uint32 rgb = (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | colour.b;
  for (int y = 0; y < kRows; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
    // Fills the full width_, which may exceed the width asked for, since a later call may use the
    // rest without a refill.
    std::fill(row, row + width_, rgb);
  }
  SDL_UnlockTexture(strip_);
  colour_ = colour;
  return true;
}

bool ShadeStrip::Draw(const SDL_Color& colour, const SDL_Rect* rects, int count) {
  int width = 0;
  for (int i = 0; i < count; ++i) width = std::max(width, rects[i].w);
  if (width <= 0) return true;
  if (!Make(width, colour)) return false;
  SDL_SetTextureAlphaMod(strip_, colour.a);
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    // A rectangle 150 high takes pieces of 64, 64 and 22 rows.
    for (int y = r.y; y < r.y + r.h; y += kRows) {
      const int rows = std::min(kRows, r.y + r.h - y);
      const SDL_Rect from{0, 0, r.w, rows}, to{r.x, y, r.w, rows};
      if (SDL_RenderCopy(target_, strip_, &from, &to) != 0) return false;
    }
  }
  return true;
}

}  // namespace overhill
