#include "app/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "app/FullScreenSwitch.h"
#include "app/WindowFit.h"
#include "app/WindowEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTimers.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/store/PlayerPrefs.h"

namespace overhill {
namespace {

constexpr double kCappedFrameSeconds = 1.0 / 60;

// The renderer the frame's drawing step draws with while a window runs.
Renderer*& ActiveRenderer() {
  static Renderer* renderer = nullptr;
  return renderer;
}

void InstallDrawStep() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Frame::Hooks().draw.push_back([] {
    if (Renderer* r = ActiveRenderer()) r->DrawFrame();
  });
}

// The window and its renderer, closed in the right order whatever way the loop ends.
struct WindowResources {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Renderer> drawer;
  std::unique_ptr<FullScreenSwitch> fullScreenSwitch;
  ~WindowResources() {
    ActiveRenderer() = nullptr;
    Application::onFullScreenChanged = nullptr;
    fullScreenSwitch.reset();
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

// The window's size out of full screen: as asked, within the screen it opens on. SDL's dummy
// driver has no screen a player looks at (its made-up display is 1024 x 768), and in the
// browser the page sizes the canvas, so there the size stays as asked.
WindowSize WindowedSize(const WindowOptions& options) {
  const WindowSize asked{std::max(options.width, 320), std::max(options.height, 180)};
#ifdef __EMSCRIPTEN__
  return asked;
#else
  const char* driver = SDL_GetCurrentVideoDriver();
  SDL_Rect usable;
  if ((driver && std::strcmp(driver, "dummy") == 0) || SDL_GetDisplayUsableBounds(0, &usable) != 0)
    return asked;
  const WindowSize fitted = FitWindowToArea(asked, {usable.w, usable.h});
  return {std::max(fitted.width, 320), std::max(fitted.height, 180)};
#endif
}

void OpenWindow(WindowResources& res, const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("no window system: ") + SDL_GetError());
  Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas to the viewport; the picture is drawn at the device's pixels.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  if (Application::isFullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // SDL asks for a depth buffer by default; 2D drawing never tests depth, and at 1920 x 1080
  // the software GL would keep 8 MiB of it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const WindowSize size = WindowedSize(options);
  res.window = SDL_CreateWindow("Overhill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                size.width, size.height, flags);
  if (!res.window) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(res.window, 320, 180);
  if (options.renderer == "software") {
    // The window's own surface, not a GL texture standing in for it, so that no GL is loaded.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    res.renderer = SDL_CreateRenderer(res.window, -1, SDL_RENDERER_SOFTWARE);
  } else {
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    res.renderer = SDL_CreateRenderer(res.window, -1, SDL_RENDERER_ACCELERATED | vsync);
  }
  if (!res.renderer) res.renderer = SDL_CreateRenderer(res.window, -1, SDL_RENDERER_SOFTWARE);
  if (!res.renderer) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
  // Every screen has text: a window without its font library is refused as one without a
  // renderer is. Asked last, the library has had the window's set-up to open in.
  std::string why;
  if (!FontLibrary::Get(&why)) throw std::runtime_error(why);
  res.drawer = std::make_unique<Renderer>(res.renderer);
  res.fullScreenSwitch = std::make_unique<FullScreenSwitch>(
      res.window, res.renderer, *res.drawer, size.width, size.height,
      Application::isFullScreen());
  Application::onFullScreenChanged = [&res](bool on) { res.fullScreenSwitch->Ask(on); };
}

// Keeps the present's wait for the display where the driver has one, and says whether it does.
// Where the driver has no vsync (a software GL on a
// virtual X server), SDL stands in by sleeping inside the present to its own 16 ms tick; the loop
// then paces itself instead, so the present is the frame's work alone and the frame log (and the
// overlay) show what the frame cost, not the sleep.
bool KeepDisplayVsync(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC))
    return false;
  // SDL's software renderer says it has vsync yet puts its picture on the window at once.
  if (info.flags & SDL_RENDERER_SOFTWARE) return false;
#ifndef __EMSCRIPTEN__
  if (std::strncmp(info.name, "opengl", 6) == 0 && SDL_GL_GetSwapInterval() == 0) {
    SDL_RenderSetVSync(renderer, 0);
    return false;
  }
#endif
  return true;
}

// With OVERHILL_FRAME_LOG set to a file, one line a frame for the benchmarks: the frame's work
// in milliseconds (events, the frame, the present; not the wait for the next frame), then 1
// when the frame loaded a scene and 1 when it switched full screen, else 0; then, to find
// what a slow frame did, the seconds of unscaled time at its start and the milliseconds of
// its events, its game frame (update and drawing calls) and its present; then the pixels the
// frame filled, in screens (the overdraw a software GL pays for); last the frame's named
// stretches of work of a tenth of a millisecond or more (FrameTimers), as name=ms.
class FrameLog {
 public:
  FrameLog() {
    if (const char* path = std::getenv("OVERHILL_FRAME_LOG"); path && *path)
      file_ = std::fopen(path, "w");
    FrameTimers::Enable(file_ != nullptr);
  }
  ~FrameLog() {
    if (file_) std::fclose(file_);
  }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;
  bool on() const { return file_ != nullptr; }
  struct Line {
    double ms = 0;
    bool loadedScene = false, switchedFullScreen = false;
    double at = 0, eventsMs = 0, frameMs = 0, presentMs = 0;
    double screensFilled = 0;
  };
  void Add(const Line& l) {
    if (file_)
      std::fprintf(file_, "%.3f %d %d %.3f %.3f %.3f %.3f %.3f %s\n", l.ms, l.loadedScene ? 1 : 0,
                   l.switchedFullScreen ? 1 : 0, l.at, l.eventsMs, l.frameMs, l.presentMs,
                   l.screensFilled, FrameTimers::TakeLine(0.1).c_str());
  }

 private:
  std::FILE* file_ = nullptr;
};

// Frames a second and frame time, smoothed so the numbers can be read.
class FrameMeter {
 public:
  void Add(double seconds) { average_ = average_ <= 0 ? seconds : average_ * 0.95 + seconds * 0.05; }
  std::string Text() const {
    if (average_ <= 0) return "";
    return fmt::format("{:.0f} fps  {:.1f} ms", 1.0 / average_, average_ * 1000);
  }

 private:
  double average_ = 0;
};

double& FrameWorkSeconds() {
  static double seconds = 0;
  return seconds;
}

// The window's frame loop: events, the game's frame, the present. The desktop runs it in a
// loop of its own; the browser calls it from its animation frames.
class WindowLoop {
 public:
  explicit WindowLoop(const WindowOptions& options) : options_(options) {
    OpenWindow(res_, options_);
    InstallDrawStep();
    vsync_ = options_.vsync && KeepDisplayVsync(res_.renderer);
    last_ = SDL_GetPerformanceCounter();
  }

  double Milliseconds(Uint64 ticks) const { return static_cast<double>(ticks) * 1000 / ticksPerSecond_; }

  // One frame; false when the loop ends.
  bool Step() {
    if (Application::quitRequested()) return false;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(frameStart - last_) / ticksPerSecond_;
    last_ = frameStart;

    int w = 0, h = 0;
    SDL_GetWindowSize(res_.window, &w, &h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) events_.Apply(e, Vector2(static_cast<float>(w), static_cast<float>(h)));
    if (events_.quit()) return false;
    if (options_.untilSeconds > 0 && Time::unscaledTime >= options_.untilSeconds - 1e-9) return false;
    if (options_.perFrame) options_.perFrame();
    if (Application::quitRequested()) return false;

    const bool minimised = SDL_GetWindowFlags(res_.window) & SDL_WINDOW_MINIMIZED;
    const bool drawn = !minimised && res_.fullScreenSwitch->drawsFrame();
    meter_.Add(dt);
    res_.drawer->SetOverlay(events_.overlayShown() ? meter_.Text() : "");
    ActiveRenderer() = drawn ? res_.drawer.get() : nullptr;
    const int sceneBefore = SceneManager::GetActiveScene().handle;
    const bool fullScreenBefore = Application::isFullScreen();
    const double at = Time::unscaledTime;
    const Uint64 frameRunStart = SDL_GetPerformanceCounter();
    Uint64 presentStart = 0;
    {
      // The frame's sets reach the disk in one write once its picture is up (the start sets
      // three keys in its first frame, each a sync of the disk).
      const PlayerPrefs::WriteBatch frameWrites;
      // The first frame counts as one frame's time, not the time the window took to open.
      Frame::Run(static_cast<float>(Time::frameCount == 0 ? kCappedFrameSeconds : dt));
      ActiveRenderer() = nullptr;
      presentStart = SDL_GetPerformanceCounter();
      if (drawn) {
        const FrameTimers::Scope timer("present");
        SDL_RenderPresent(res_.renderer);
      }
    }
    {
      const FrameTimers::Scope timer("full-screen switch");
      res_.fullScreenSwitch->Advance();
    }
    if (options_.afterFrame) options_.afterFrame();
    const Uint64 frameEnd = SDL_GetPerformanceCounter();
    const double work = static_cast<double>(frameEnd - frameStart) / ticksPerSecond_;
    FrameWorkSeconds() = FrameWorkSeconds() <= 0 ? work : FrameWorkSeconds() * 0.95 + work * 0.05;
    const bool loadedScene = SceneManager::GetActiveScene().handle != sceneBefore;
    if (frameLog_.on())
      frameLog_.Add({work * 1000, loadedScene,
                     Application::isFullScreen() != fullScreenBefore, at,
                     Milliseconds(frameRunStart - frameStart), Milliseconds(presentStart - frameRunStart),
                     Milliseconds(frameEnd - presentStart), drawn ? res_.drawer->lastScreensFilled() : 0});

#ifndef __EMSCRIPTEN__
    // The browser paces its animation frames itself. A frame that asked to quit is the last:
    // nothing is left to pace. A frame that loaded a scene showed the scene before it: the new
    // one's first picture follows at once.
    if ((!vsync_ || minimised) && !Application::quitRequested() && !loadedScene) {
      const double spent =
          static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond_;
      if (spent < kCappedFrameSeconds)
        SDL_Delay(static_cast<Uint32>((kCappedFrameSeconds - spent) * 1000));
    }
#endif
    return true;
  }

 private:
  WindowOptions options_;
  WindowResources res_;
  WindowEvents events_;
  FrameMeter meter_;
  FrameLog frameLog_;
  bool vsync_ = false;
  const double ticksPerSecond_ = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last_ = 0;
};

}  // namespace

int RunWindow(const WindowOptions& options) {
  auto loop = std::make_unique<WindowLoop>(options);
#ifdef __EMSCRIPTEN__
  // The page owns the loop from here: main returns to the browser, and the loop lives as long
  // as the page does.
  emscripten_set_main_loop_arg(
      [](void* arg) {
        try {
          if (static_cast<WindowLoop*>(arg)->Step()) return;
        } catch (const std::exception& e) {
          // The desktop's front end would print this and exit 2; the page stops here.
          std::fprintf(stderr, "overhill: %s\n", e.what());
        }
        emscripten_cancel_main_loop();
        // The player quit (the exit prompt's yes): the page leaves, as the app would close.
        if (Application::quitRequested()) EM_ASM({ if (Module.onQuit) Module.onQuit(); });
      },
      loop.release(), 0, 1);
  return 0;
#else
  while (loop->Step()) {
  }
  return Application::exitCode();
#endif
}

double FrameWorkMilliseconds() { return FrameWorkSeconds() * 1000; }

bool SaveScreenshot(const std::string& pngPath) {
  const int w = static_cast<int>(Settings::GetInt("screenshot.width", 1920));
  const int h = static_cast<int>(Settings::GetInt("screenshot.height", 1080));
  return Renderer::SavePng(pngPath, w, h);
}

}  // namespace overhill
