#pragma once
// A translucent colour laid over rectangles by copying an opaque strip of it with the colour's
// alpha, for SDL's software renderer: it blends a filled rectangle pixel by pixel (about 26
// instructions a pixel, 24 M for the sign-in dialog's shade over a 1280 x 720 view), and an
// opaque picture with one alpha for all of it through its blitter, two pixels at a time (about
// 12). The strip is as wide as the widest rectangle asked for and kRows high, copied down each
// rectangle without scaling. Pixels differ from the fill's by at most a level of 255 (the
// blitter divides by 256).
#include <SDL.h>

namespace overhill {

class ShadeStrip {
 public:
  explicit ShadeStrip(SDL_Renderer* target) : target_(target) {}
  ~ShadeStrip();
  ShadeStrip(const ShadeStrip&) = delete;
  ShadeStrip& operator=(const ShadeStrip&) = delete;

  // Blends colour over the rectangles; false (nothing drawn) when the strip cannot be made,
  // and the caller fills them itself.
  bool Draw(const SDL_Color& colour, const SDL_Rect* rects, int count);

  static constexpr int kRows = 64;

 private:
  bool Make(int width, const SDL_Color& colour);

  SDL_Renderer* target_;
  SDL_Texture* strip_ = nullptr;
  int width_ = 0;
  SDL_Color colour_{0, 0, 0, 0};  // of the strip's pixels, whose alpha is unused
};

}  // namespace overhill
