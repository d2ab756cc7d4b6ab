// shrink_png IN OUT: writes IN at half its width and height as an opaque PNG. Each output pixel
// is the mean of a 2 x 2 block, which keeps edges and type smooth where nearest-pixel
// scaling would break them up.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: shrink_png IN.png OUT.png\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "shrink_png: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* in = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!in) return 1;
  const int w = in->w / 2, h = in->h / 2;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!out) return 1;
  for (int y = 0; y < h; ++y) {
    const auto* row0 = static_cast<const std::uint8_t*>(in->pixels) + (2 * y) * in->pitch;
    const auto* row1 = row0 + in->pitch;
    auto* dst = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        const int sum = row0[8 * x + c] + row0[8 * x + 4 + c] + row1[8 * x + c] + row1[8 * x + 4 + c];
        dst[3 * x + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
  }
  const int rc = IMG_SavePNG(out, argv[2]);
  if (rc != 0) std::fprintf(stderr, "shrink_png: %s: %s\n", argv[2], IMG_GetError());
  SDL_FreeSurface(out);
  SDL_FreeSurface(in);
  return rc == 0 ? 0 : 1;
}
