#include "platform/render/GeometryBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace overhill {

SDL_Color GeometryBatch::ToSdl(const Color& c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.f)); };
  return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void GeometryBatch::Use(SDL_Texture* texture, Texels texels) {
  FlushRects();
  if (texture != texture_ && !indices_.empty()) FlushGeometry();
  texture_ = texture;
  whiteTexels_ = !texture || texels == Texels::White;
}

void GeometryBatch::RectFill(const SDL_FRect& rect, const SDL_Color& colour) {
  FlushGeometry();
  const bool sameColour = colour.r == rectColour_.r && colour.g == rectColour_.g &&
                          colour.b == rectColour_.b && colour.a == rectColour_.a;
  if (!sameColour) FlushRects();
  rectColour_ = colour;
  const SDL_Rect pixels = PixelRect(rect);
  if (pixels.w > 0 && pixels.h > 0) rects_.push_back(pixels);
}

SDL_Rect GeometryBatch::PixelRect(const SDL_FRect& r) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w));
  const int y1 = static_cast<int>(std::lround(r.y + r.h));
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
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

// Where drawing can land: the clip rectangle, or the whole output when none is set.
SDL_FRect DrawableArea(SDL_Renderer* target) {
  SDL_Rect clip{0, 0, 0, 0};
  SDL_RenderGetClipRect(target, &clip);
  if (clip.w <= 0 || clip.h <= 0) {
    clip.x = clip.y = 0;
    SDL_GetRendererOutputSize(target, &clip.w, &clip.h);
  }
  return SDL_FRect{static_cast<float>(clip.x), static_cast<float>(clip.y),
                   static_cast<float>(clip.w), static_cast<float>(clip.h)};
}

// A triangle's area inside the drawable area: the triangle cut by each edge of the area in
// turn (a polygon of at most seven corners), then the polygon's area.
double PixelsOf(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
                const SDL_FRect& area) {
  SDL_FPoint poly[8] = {a, b, c}, next[8];
  int n = 3;
  // Each edge as (which coordinate, the bound, whether inside is above it).
  const struct { bool y; float bound; bool above; } edges[4] = {
      {false, area.x, true}, {false, area.x + area.w, false},
      {true, area.y, true}, {true, area.y + area.h, false}};
  for (const auto& e : edges) {
    auto inside = [&](const SDL_FPoint& p) {
      const float v = e.y ? p.y : p.x;
      return e.above ? v >= e.bound : v <= e.bound;
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const SDL_FPoint& p = poly[i];
      const SDL_FPoint& q = poly[(i + 1) % n];
      if (inside(p)) next[m++] = p;
      if (inside(p) != inside(q)) {
        const float pv = e.y ? p.y : p.x, qv = e.y ? q.y : q.x;
        const float t = (e.bound - pv) / (qv - pv);
        next[m++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
      }
    }
    n = m;
    std::copy(next, next + n, poly);
    if (n < 3) return 0;
  }
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint& p = poly[i];
    const SDL_FPoint& q = poly[(i + 1) % n];
    twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::abs(twice) * 0.5;
}

// A rectangle's pixels inside the drawable area.
double PixelsOf(const SDL_Rect& r, const SDL_FRect& area) {
  const float w = std::min(static_cast<float>(r.x + r.w), area.x + area.w) -
                  std::max(static_cast<float>(r.x), area.x);
  const float h = std::min(static_cast<float>(r.y + r.h), area.y + area.h) -
                  std::max(static_cast<float>(r.y), area.y);
  return w > 0 && h > 0 ? static_cast<double>(w) * h : 0;
}

}  // namespace

void GeometryBatch::Quad(SDL_Texture* texture, const SDL_FPoint corners[4],
                         const SDL_Color& colour, const SDL_FPoint uv[4], Texels texels) {
  SDL_FPoint snapped[4];
  const bool square = texture ? SnapUpright(corners, snapped) : SnapToBox(corners, snapped);
  if (square && !texture && colour.a == 255) {
    RectFill({snapped[0].x, snapped[0].y, snapped[2].x - snapped[0].x,
              snapped[2].y - snapped[0].y},
             colour);
    return;
  }
  Use(texture, texels);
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
                         const SDL_Color& colour, Texels texels) {
  static constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Quad(texture, corners, colour, kUv, texels);
}

void GeometryBatch::Rect(float x0, float y0, float x1, float y1, const SDL_Color& colour) {
  const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  Quad(nullptr, corners, colour);
}

void GeometryBatch::VerticalGradient(float x0, float y0, float x1, float y1,
                                     const SDL_Color& top, const SDL_Color& bottom) {
  const bool flat = top.r == bottom.r && top.g == bottom.g && top.b == bottom.b && top.a == bottom.a;
  if (flat) {
    Rect(x0, y0, x1, y1, top);
    return;
  }
  const SDL_Vertex corners[4] = {{{x0, y0}, top, {0, 0}}, {{x1, y0}, top, {0, 0}},
                                 {{x1, y1}, bottom, {0, 0}}, {{x0, y1}, bottom, {0, 0}}};
  static constexpr int kOrder[6] = {0, 1, 3, 1, 2, 3};
  Mesh(nullptr, corners, 4, kOrder, 6);
}

bool GeometryBatch::SmoothShadingIsCheap() {
  if (smoothShading_ < 0) {
    SDL_RendererInfo info;
    smoothShading_ = SDL_GetRendererInfo(target_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
  }
  return smoothShading_ == 1;
}

void GeometryBatch::Triangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
                             const SDL_Color& colour) {
  Use(nullptr, Texels::White);
  const int base = static_cast<int>(vertices_.size());
  for (const SDL_FPoint& p : {a, b, c}) vertices_.push_back(SDL_Vertex{p, colour, {0, 0}});
  for (int i = 0; i < 3; ++i) indices_.push_back(base + i);
}

void GeometryBatch::Mesh(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                         const int* indices, int indexCount) {
  Use(texture, Texels::Coloured);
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

bool GeometryBatch::Dim(const SDL_Color& dimmer) {
  Flush();
  if (colouredRuns_ > 0) return false;
  const int a = dimmer.a;
  // Rounded as 8-bit blending rounds: within one step of the dimmer drawn.
  auto fold = [a](Uint8 c, Uint8 d) {
    return static_cast<Uint8>((c * (255 - a) + d * a + 127) / 255);
  };
  auto foldColour = [&](SDL_Color& c) {
    c.r = fold(c.r, dimmer.r), c.g = fold(c.g, dimmer.g), c.b = fold(c.b, dimmer.b);
  };
  for (Run& run : runs_) {
    if (run.rects) {
      foldColour(run.colour);
      continue;
    }
    for (std::size_t i = run.first; i < run.first + run.count; ++i)
      foldColour(frameVertices_[i].color);
  }
  return true;
}

void GeometryBatch::Shade(float x0, float y0, float x1, float y1, const SDL_Color& colour) {
  RectFill({x0, y0, x1 - x0, y1 - y0}, colour);
  FlushRects();  // a shade blends once over what is beneath, never over another
}

void GeometryBatch::HideAll() {
  Flush();
  for (const Run& run : runs_) filledPixels_ -= run.pixels;
  drawCalls_ -= static_cast<int>(runs_.size());
  ClearFrame();
}

void GeometryBatch::Flush() {
  FlushRects();
  FlushGeometry();
}

void GeometryBatch::FlushRects() {
  if (rects_.empty()) return;
  const SDL_FRect area = DrawableArea(target_);
  double pixels = 0;
  for (const SDL_Rect& r : rects_) pixels += PixelsOf(r, area);
  filledPixels_ += pixels;
  Run run{true, rectColour_, nullptr, false, frameRects_.size(), rects_.size(), 0, 0, pixels};
  runs_.push_back(run);
  frameRects_.insert(frameRects_.end(), rects_.begin(), rects_.end());
  ++drawCalls_;
  rects_.clear();
}

void GeometryBatch::FlushGeometry() {
  if (!indices_.empty()) {
    const SDL_FRect area = DrawableArea(target_);
    double pixels = 0;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
      pixels += PixelsOf(vertices_[indices_[i]].position, vertices_[indices_[i + 1]].position,
                         vertices_[indices_[i + 2]].position, area);
    filledPixels_ += pixels;
    const bool translucent = std::any_of(vertices_.begin(), vertices_.end(),
                                         [](const SDL_Vertex& v) { return v.color.a < 255; });
    Run run{false, {0, 0, 0, 0}, texture_, translucent, frameVertices_.size(), vertices_.size(),
            frameIndices_.size(), indices_.size(), pixels};
    runs_.push_back(run);
    frameVertices_.insert(frameVertices_.end(), vertices_.begin(), vertices_.end());
    frameIndices_.insert(frameIndices_.end(), indices_.begin(), indices_.end());
    colouredRuns_ += !whiteTexels_;
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

void GeometryBatch::Submit() {
  Flush();
  for (const Run& run : runs_) {
    if (run.rects) {
      const SDL_Rect* rects = &frameRects_[run.first];
      if (run.colour.a < 255 && !SmoothShadingIsCheap() &&
          shadeStrip_.Draw(run.colour, rects, static_cast<int>(run.count)))
        continue;
      SDL_SetRenderDrawBlendMode(target_, run.colour.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(target_, run.colour.r, run.colour.g, run.colour.b, run.colour.a);
      SDL_RenderFillRects(target_, rects, static_cast<int>(run.count));
      continue;
    }
    if (run.texture || !run.translucent) {
      SubmitTriangles(run, run.firstIndex, run.indexCount, run.translucent);
      continue;
    }
    // Untextured geometry draws with the renderer's own blend mode, which the rectangle fills
    // leave off: a translucent panel (a screen dimmer) would cover what lies beneath it. Only
    // the triangles that need it blend, each stretch of them in turn: SDL's software renderer
    // rasterises every blended triangle into a picture of its own first (a scene's sky and
    // hills in one run with its sun's translucent glow cost the menu's first frame 8 ms).
    const std::size_t end = run.firstIndex + run.indexCount;
    std::size_t from = run.firstIndex;
    bool blended = TriangleIsTranslucent(run, from);
    for (std::size_t i = from + 3; i <= end; i += 3) {
      if (i < end && TriangleIsTranslucent(run, i) == blended) continue;
      SubmitTriangles(run, from, i - from, blended);
      from = i;
      if (i < end) blended = !blended;
    }
  }
  ClearFrame();
}

bool GeometryBatch::TriangleIsTranslucent(const Run& run, std::size_t index) const {
  for (std::size_t k = index; k < index + 3; ++k)
    if (frameVertices_[run.first + static_cast<std::size_t>(frameIndices_[k])].color.a < 255)
      return true;
  return false;
}

void GeometryBatch::SubmitTriangles(const Run& run, std::size_t firstIndex, std::size_t indexCount,
                                    bool blended) {
  SDL_SetRenderDrawBlendMode(target_, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (SDL_RenderGeometry(target_, run.texture, &frameVertices_[run.first],
                         static_cast<int>(run.count), &frameIndices_[firstIndex],
                         static_cast<int>(indexCount)) != 0 &&
      !failureLogged_) {
    Log::Errorf("drawing failed: {}", SDL_GetError());
    failureLogged_ = true;
  }
}

void GeometryBatch::ClearFrame() {
  runs_.clear();
  frameRects_.clear();
  frameVertices_.clear();
  frameIndices_.clear();
  colouredRuns_ = 0;
}

}  // namespace overhill
