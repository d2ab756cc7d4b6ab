#pragma once
// The desktop front end: the game in a resizable window, its 16:9 picture letterboxed to fit,
// F11 for full screen, F3 for the frame-time overlay. And the screenshot that works with or
// without a window.
#include <functional>
#include <string>

namespace overhill {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  // Frames at the display's refresh; without it (or when the display gives none) the loop
  // holds 60 frames a second.
  bool vsync = true;
  // "gpu" draws through the graphics driver (GL), falling back on SDL's software renderer when
  // there is none; "software" draws with SDL's software renderer outright. Where GL itself is
  // a software rasteriser (Mesa's llvmpipe) that costs some 75 MiB (LLVM compiles its shaders)
  // but fills on every core, so frames are quicker on a machine with many.
  std::string renderer = "gpu";
  std::function<void()> perFrame;  // called before each frame (the script runner ...)
  std::function<void()> afterFrame;  // called once a frame is presented, before the wait
  double untilSeconds = 0;         // stop after this much unscaled time; 0: no limit
};

// Runs until the window closes or the game quits; returns the game's exit code. Throws
// std::runtime_error when no window can be opened.
int RunWindow(const WindowOptions& options);

// How long the window's frames take to run, draw and present, smoothed over the last second or
// so, in milliseconds (0 before the first frame).
double FrameWorkMilliseconds();

// The current frame drawn off screen at the settings' screenshot.width x screenshot.height
// (1920 x 1080 by default), written as a PNG.
bool SaveScreenshot(const std::string& pngPath);

}  // namespace overhill
