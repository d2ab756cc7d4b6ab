#pragma once
// Draws a whole frame into an SDL_Renderer (a window's, or a software one onto a surface):
// black bars where the output is not 16:9, the world through its cameras, the canvases over
// it, and optionally a small overlay of text in the top left corner. It keeps the pictures
// and text it has drawn for the next frame.
#include <string>

#include <SDL.h>

#include "platform/render/GeometryBatch.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Viewport.h"

namespace overhill {

class Renderer {
 public:
  // The target is not owned and must outlive this.
  explicit Renderer(SDL_Renderer* target);

  void DrawFrame();
  // Makes the labels of the canvases as they are drawn in an output of width x height, and
  // draws nothing: a window about to change size finds its labels made at the new size.
  void MakeLabels(int outputWidth, int outputHeight);
  // Clears the whole output to black, handed to the GL at once (a software GL fills on
  // threads of its own, while this thread goes on). The first drawing into an output at a new
  // size fills a buffer new to it page by page, about as costly as a whole frame: cleared in a
  // frame that draws nothing else, the first picture at the new size does not pay for it.
  void ClearOutput();
  // Waits until everything drawn so far is done.
  void FinishDrawing();
  // Text drawn over everything (frames a second and frame time); empty: none.
  void SetOverlay(std::string text) { overlay_ = std::move(text); }

  Viewport viewport() const;
  int lastDrawCalls() const { return lastDrawCalls_; }
  // The last frame's pixels filled, in screens of its output (overdraw: 1 covers it once).
  double lastScreensFilled() const { return lastScreensFilled_; }
  TextureCache& textures() { return textures_; }
  GeometryBatch& batch() { return batch_; }

  // Draws the current frame off screen at width x height with SDL's software renderer and
  // writes it as a PNG (folders are made as needed). False, with a log line, on failure.
  static bool SavePng(const std::string& path, int width, int height);

 private:
  void DrawOverlay(const Viewport& viewport);

  SDL_Renderer* target_;
  GeometryBatch batch_;
  TextureCache textures_;
  TextCache text_;
  std::string overlay_;
  int lastDrawCalls_ = 0;
  double lastScreensFilled_ = 0;
  float drawnWidth_ = 0, drawnHeight_ = 0;  // the viewport the last frame was drawn in
};

}  // namespace overhill
