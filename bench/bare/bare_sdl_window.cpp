// The baseline the process benchmarks hold the game against: a bare SDL program that opens a
// window as the game does (1280 x 720, resizable, an accelerated renderer with vsync, else
// the software one), clears it, presents one frame and quits. It links SDL alone. Given a
// size (`bare_sdl_window 1920 1080`) it opens its window at that size instead; given `screen`
// it opens it as large as the screen it is on, the size the game's window ends up at once its
// first run has switched it to full screen, and prints that size ("1920 1080").
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool screen = argc == 2 && std::strcmp(argv[1], "screen") == 0;
  int width = argc > 2 ? std::atoi(argv[1]) : 1280, height = argc > 2 ? std::atoi(argv[2]) : 720;
  if (width <= 0 || height <= 0 || (argc == 2 && !screen)) {
    std::fprintf(stderr, "bare_sdl_window: give two positive numbers, `screen`, or nothing\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  if (screen) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
      std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
      return 1;
    }
    width = mode.w;
    height = mode.h;
    std::printf("%d %d\n", width, height);
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 74, 144, 200, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
