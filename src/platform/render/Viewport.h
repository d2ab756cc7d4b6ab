#pragma once
// The 16:9 area of the output the game draws into, in output pixels (y down); what is left
// over becomes bars.
#include <SDL.h>

namespace overhill {

struct Viewport {
  float x = 0, y = 0, w = 0, h = 0;

  // The largest 16:9 rectangle centred in an output of that size.
  static Viewport Fit(int outputWidth, int outputHeight) {
    Viewport v;
    const float ow = static_cast<float>(outputWidth), oh = static_cast<float>(outputHeight);
    if (ow * 9 > oh * 16) {
      v.h = oh;
      v.w = oh * 16 / 9;
    } else {
      v.w = ow;
      v.h = ow * 9 / 16;
    }
    v.x = (ow - v.w) * 0.5f;
    v.y = (oh - v.h) * 0.5f;
    return v;
  }
  SDL_Rect ClipRect() const {
    return SDL_Rect{static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f),
                    static_cast<int>(w + 0.5f), static_cast<int>(h + 0.5f)};
  }
};

}  // namespace overhill
