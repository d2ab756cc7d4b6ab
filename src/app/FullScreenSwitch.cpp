#include "app/FullScreenSwitch.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "app/WindowManager.h"
#include "platform/render/Renderer.h"

namespace overhill {

FullScreenSwitch::FullScreenSwitch(SDL_Window* window, SDL_Renderer* target, Renderer& drawer,
                                   int windowedWidth, int windowedHeight, bool fullScreen)
    : window_(window),
      target_(target),
      drawer_(drawer),
      windowedWidth_(std::max(windowedWidth, 320)),
      windowedHeight_(std::max(windowedHeight, 180)),
      fullScreen_(fullScreen) {}

SDL_Point FullScreenSwitch::SizeAfter(bool on) const {
  if (!on) return {windowedWidth_, windowedHeight_};
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
    return {mode.w, mode.h};
  SDL_Point now{0, 0};
  SDL_GetRendererOutputSize(target_, &now.x, &now.y);
  return now;
}

// A window manager answers a full-screen request at once. With none (a bare X server) nobody
// ever does, and SDL waits a tenth of a second for the answer on every switch, a frame the
// player sees stall: there the window covers the display itself, which is all the request
// would have done.
void FullScreenSwitch::Resize(bool on) {
#ifdef __EMSCRIPTEN__
  // In the browser the page holds full screen (web/index.html): a browser grants it only inside
  // a touch, so the page asks on the next one. SDL's own switch would mark the canvas full
  // screen at once, granted or not, and stop it following the viewport when the phone turns.
  EM_ASM({ if (Module.setFullScreen) Module.setFullScreen($0 != 0); }, on);
#else
  // A window SDL itself holds full screen (it opened so) is let go through SDL all the same.
  const bool ask = HasWindowManager(window_) || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
  if (ask) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (on) {
    if (!ask) {
      const SDL_Point size = SizeAfter(true);
      SDL_SetWindowPosition(window_, 0, 0);
      SDL_SetWindowSize(window_, size.x, size.y);
    }
    return;
  }
  SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
#endif
}

void FullScreenSwitch::Advance() {
  switch (step_) {
    case Step::None: {
      if (!asked_) return;
      const bool on = *asked_;
      asked_.reset();
      if (on == fullScreen_) return;  // asked and taken back within the frame
#ifdef __EMSCRIPTEN__
      // The canvas follows the page in its own time; nothing here is worth doing ahead.
      Resize(on);
      fullScreen_ = on;
#else
      step_ = Step::Resize;
#endif
      return;
    }
    case Step::Resize: {
      const bool on = asked_.value_or(!fullScreen_);
      asked_.reset();
      if (on == fullScreen_) {  // taken back before the window changed
        step_ = Step::None;
        return;
      }
      Resize(on);
      fullScreen_ = on;
      // The GL's threads fill the new picture while this one makes the labels.
      drawer_.ClearOutput();
      const SDL_Point size = SizeAfter(on);
      drawer_.MakeLabels(size.x, size.y);
      drawer_.FinishDrawing();
      step_ = Step::Show;
      return;
    }
    case Step::Show:
      // Shown once here, the picture at the new size costs the next frame no more than any.
      drawer_.ClearOutput();
      SDL_RenderPresent(target_);
      step_ = Step::None;  // an ask since the resize is taken in the next frame
      return;
  }
}

}  // namespace overhill
