/*
 * Runs a frame through passes that share one geometry batch: the world, then the canvases, then
 * the overlay, so that later ones lie on top, with the batch submitted after the last. The
 * viewport is worked out from the output's current size for each frame, and the text and texture
 * caches are told when the frame ends. Screenshots take the same path through a short-lived second
 * instance on a software renderer.
 */
#include "platform/render/Renderer.h"

#include <cstring>
#include <filesystem>

#include <SDL_image.h>

#include "platform/engine/Frame.h"
#include "platform/engine/Log.h"
#include "platform/render/CanvasPass.h"
#include "platform/render/WorldPass.h"

namespace overhill {

Renderer::Renderer(SDL_Renderer* target)
    : target_(target), batch_(target), textures_(target), text_(target) {}

Viewport Renderer::viewport() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(target_, &w, &h);
  return Viewport::Fit(w, h);
}

void Renderer::DrawFrame() {
  const Frame::DrawnPlacement drawn;
  // The batch's counters run on from frame to frame, so a frame's share is the difference from
  // these starting values.
  const int callsBefore = batch_.drawCalls();
  const double pixelsBefore = batch_.filledPixels();
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  SDL_RenderClear(target_);
  const Viewport v = viewport();
  const SDL_Rect clip = v.ClipRect();
  SDL_RenderSetClipRect(target_, &clip);
  WorldPass(batch_, textures_).Draw(v);
  CanvasPass(batch_, textures_, text_).Draw(v);
  DrawOverlay(v);
  // Has to come while the clip rectangle is still set, or geometry held until now could spill into
  // the black bars.
  batch_.Submit();
  SDL_RenderSetClipRect(target_, nullptr);
  // The first frame at a new size (the switch to full screen) has made its labels anew.
  if (v.w != drawnWidth_ || v.h != drawnHeight_) text_.DropUndrawn();
  // Both start at 0, so the first frame in a viewport with any size also counts as a change.
  drawnWidth_ = v.w;
  drawnHeight_ = v.h;
  text_.EndFrame();
  textures_.EndFrame();
  lastDrawCalls_ = batch_.drawCalls() - callsBefore;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(target_, &w, &h);
  // For example, 1,382,400 pixels filled in a 1280 x 720 output (921,600) give 1.5. An output
  // without area gives 0 instead of a division by zero.
  lastScreensFilled_ = w > 0 && h > 0 ? (batch_.filledPixels() - pixelsBefore) / (static_cast<double>(w) * h) : 0;
}

void Renderer::MakeLabels(int outputWidth, int outputHeight) {
  CanvasPass(batch_, textures_, text_).Draw(Viewport::Fit(outputWidth, outputHeight));
  batch_.HideAll();
}

void Renderer::ClearOutput() {
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  SDL_RenderClear(target_);
  SDL_RenderFlush(target_);
  // SDL has its commands run by the GL but leaves them queued there; a GL flush starts them.
  SDL_RendererInfo info;
  // Comparing six characters lets names such as opengles2 through as well.
  if (SDL_GetRendererInfo(target_, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return;
  using GlFlush = void (*)();
  if (auto flush = reinterpret_cast<GlFlush>(SDL_GL_GetProcAddress("glFlush"))) flush();
}

void Renderer::FinishDrawing() {
  // Reading a pixel back waits for the drawing before it, in any renderer SDL has.
  const SDL_Rect corner{0, 0, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(target_, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

void Renderer::DrawOverlay(const Viewport& v) {
  if (overlay_.empty()) return;
  // A viewport 720 high gives 18-pixel text; one 400 high would give 10, which is raised to 12.
  const int pixels = std::max(12, static_cast<int>(v.h / 40));
  const TextCache::Label* label = text_.Get(overlay_, pixels, false, 0, 0);
  if (!label) return;
  const float pad = pixels * 0.4f;
  const float x = v.x + pad, y = v.y + pad;
  batch_.Rect(x - pad * 0.5f, y - pad * 0.5f, x + label->width + pad * 0.5f,
              y + label->height + pad * 0.5f, SDL_Color{0, 0, 0, 160});
  const SDL_FPoint q[4] = {{x, y},
                           {x + label->width, y},
                           {x + label->width, y + label->height},
                           {x, y + label->height}};
  batch_.Quad(label->texture, q, SDL_Color{255, 255, 255, 255}, GeometryBatch::Texels::White);
}

bool Renderer::SavePng(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Errorf("screenshot size {} x {} is not a size", width, height);
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Errorf("screenshot surface: {}", SDL_GetError());
    return false;
  }
  bool ok = false;
  if (SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface)) {
    {
      Renderer renderer(software);  // its pictures belong to this renderer: gone before it
      // A new instance has an empty overlay, so the picture carries no overlay text.
      renderer.DrawFrame();
      // Presenting has SDL run its queued commands, so the pixels are in the surface before it is
      // saved.
      SDL_RenderPresent(software);
    }
    SDL_DestroyRenderer(software);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // With an error code, a folder that cannot be made does not throw; the failure shows when the
    // PNG is written.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Errorf("screenshot {} could not be written: {}", path, IMG_GetError());
  } else {
    Log::Errorf("screenshot renderer: {}", SDL_GetError());
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace overhill
