#include "platform/render/GeometryBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace overhill {

SDL_Color GeometryBatch::ToSdl(const Color& c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.f)); };
  return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void GeometryBatch::Use(SDL_Texture* texture) {
  FlushRects();
  if (texture != texture_ && !indices_.empty()) FlushGeometry();
  texture_ = texture;
}

void GeometryBatch::OpaqueRect(const SDL_FRect& rect, const SDL_Color& colour) {
  FlushGeometry();
  const bool sameColour = colour.r == rectColour_.r && colour.g == rectColour_.g &&
                          colour.b == rectColour_.b;
  if (!sameColour) FlushRects();
  rectColour_ = colour;
  // Each edge rounded on its own, so rectangles that meet at a fractional edge neither
  // overlap nor leave a seam between them.
  const int x0 = static_cast<int>(std::lround(rect.x));
  const int y0 = static_cast<int>(std::lround(rect.y));
  const int x1 = static_cast<int>(std::lround(rect.x + rect.w));
  const int y1 = static_cast<int>(std::lround(rect.y + rect.h));
  if (x1 > x0 && y1 > y0) rects_.push_back({x0, y0, x1 - x0, y1 - y0});
}

namespace {

constexpr float kSnap = 0.5f;  // pixels: less than this off axis-aligned is not visible

bool Near(float a, float b) { return std::abs(a - b) < kSnap; }

// Untextured: any quad whose corners are its bounding box's, within a fraction of a pixel,
// becomes that box exactly, corners in the order the fast path wants.
bool SnapToBox(const SDL_FPoint in[4], SDL_FPoint out[4]) {
  float x0 = in[0].x, x1 = in[0].x, y0 = in[0].y, y1 = in[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, in[i].x), x1 = std::max(x1, in[i].x);
    y0 = std::min(y0, in[i].y), y1 = std::max(y1, in[i].y);
  }
  for (int i = 0; i < 4; ++i) {
    const bool onX = Near(in[i].x, x0) || Near(in[i].x, x1);
    const bool onY = Near(in[i].y, y0) || Near(in[i].y, y1);
    if (!onX || !onY) return false;
  }
  out[0] = {x0, y0}, out[1] = {x1, y0}, out[2] = {x1, y1}, out[3] = {x0, y1};
  return true;
}

// Textured: only an upright quad (corners already top left, top right, bottom right, bottom
// left) is squared up, so the picture keeps its orientation.
bool SnapUpright(const SDL_FPoint in[4], SDL_FPoint out[4]) {
  if (!(in[0].x < in[1].x && in[0].y < in[3].y)) return false;
  if (!Near(in[0].y, in[1].y) || !Near(in[2].y, in[3].y) || !Near(in[0].x, in[3].x) ||
      !Near(in[1].x, in[2].x))
    return false;
  const float x0 = in[0].x, x1 = in[1].x, y0 = in[0].y, y1 = in[3].y;
  out[0] = {x0, y0}, out[1] = {x1, y0}, out[2] = {x1, y1}, out[3] = {x0, y1};
  return true;
}

}  // namespace

void GeometryBatch::Quad(SDL_Texture* texture, const SDL_FPoint corners[4],
                         const SDL_Color& colour, const SDL_FPoint uv[4]) {
  SDL_FPoint snapped[4];
  const bool square = texture ? SnapUpright(corners, snapped) : SnapToBox(corners, snapped);
  if (square && !texture && colour.a == 255) {
    OpaqueRect({snapped[0].x, snapped[0].y, snapped[2].x - snapped[0].x,
                snapped[2].y - snapped[0].y},
               colour);
    return;
  }
  Use(texture);
  const SDL_FPoint* c = square ? snapped : corners;
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{c[i], colour, uv[i]});
  // Measured on SDL 2.26's software renderer: untextured quads split along the top-right to
  // bottom-left diagonal, textured ones along top-left to bottom-right, are turned into
  // rectangle fills and copies; the other splits are rasterised per pixel, 3 to 5 times slower.
  static constexpr int kUntextured[6] = {0, 1, 3, 1, 2, 3};
  static constexpr int kTextured[6] = {0, 1, 2, 0, 2, 3};
  const int* order = texture ? kTextured : kUntextured;
  for (int i = 0; i < 6; ++i) indices_.push_back(base + order[i]);
}

void GeometryBatch::Quad(SDL_Texture* texture, const SDL_FPoint corners[4],
                         const SDL_Color& colour) {
  static constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Quad(texture, corners, colour, kUv);
}

void GeometryBatch::Rect(float x0, float y0, float x1, float y1, const SDL_Color& colour) {
  const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  Quad(nullptr, corners, colour);
}

void GeometryBatch::Triangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
                             const SDL_Color& colour) {
  Use(nullptr);
  const int base = static_cast<int>(vertices_.size());
  for (const SDL_FPoint& p : {a, b, c}) vertices_.push_back(SDL_Vertex{p, colour, {0, 0}});
  for (int i = 0; i < 3; ++i) indices_.push_back(base + i);
}

void GeometryBatch::Mesh(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                         const int* indices, int indexCount) {
  Use(texture);
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    SDL_Vertex v = vertices[i];
    // SDL refuses a whole call over one coordinate a rounding error put outside 0..1.
    v.tex_coord.x = math::Clamp01(v.tex_coord.x);
    v.tex_coord.y = math::Clamp01(v.tex_coord.y);
    vertices_.push_back(v);
  }
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void GeometryBatch::Flush() {
  FlushRects();
  FlushGeometry();
}

void GeometryBatch::FlushRects() {
  if (rects_.empty()) return;
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, rectColour_.r, rectColour_.g, rectColour_.b, 255);
  SDL_RenderFillRects(target_, rects_.data(), static_cast<int>(rects_.size()));
  ++drawCalls_;
  rects_.clear();
}

void GeometryBatch::FlushGeometry() {
  if (!indices_.empty()) {
    // Untextured geometry draws with the renderer's own blend mode, which the rectangle fills
    // leave off: a translucent panel (a screen dimmer) would cover what lies beneath it.
    // Blending only when some vertex needs it keeps opaque shapes on the faster path.
    const bool translucent = std::any_of(vertices_.begin(), vertices_.end(),
                                         [](const SDL_Vertex& v) { return v.color.a < 255; });
    SDL_SetRenderDrawBlendMode(target_, translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (SDL_RenderGeometry(target_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0 &&
        !failureLogged_) {
      Log::Errorf("drawing failed: {}", SDL_GetError());
      failureLogged_ = true;
    }
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace overhill
