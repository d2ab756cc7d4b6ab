#pragma once
// Collects triangles for SDL_RenderGeometry and hands them over in as few calls as it can:
// one call per run of triangles that share a texture. Quads are given in the triangle order
// SDL's software renderer recognises as rectangles, so axis-aligned ones become fast
// rectangle copies instead of per-pixel triangles. Opaque axis-aligned rectangles (sky bands,
// terrain strips, panels) skip blending altogether: runs of one colour go out as one
// unblended rectangle fill, which the software renderer does about eight times faster than
// the blended fill geometry turns into.
//
// A frame's runs are kept until Submit, so that a translucent dimmer laid over the whole
// view can be folded into the colours of everything beneath it instead of costing a blended
// screen of its own (Dim).
#include <cstddef>
#include <vector>

#include <SDL.h>

#include "platform/engine/Math.h"
#include "platform/render/ShadeStrip.h"

namespace overhill {

class GeometryBatch {
 public:
  explicit GeometryBatch(SDL_Renderer* target) : target_(target), shadeStrip_(target) {}

  // What a texture's pixels hold. White ones (text, the particle dot) take all their colour
  // from the vertices, so their colour can be changed there.
  enum class Texels { Coloured, White };

  // Corners in screen pixels: top left, top right, bottom right, bottom left (for an upright
  // quad); uv in the same order.
  void Quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_Color& colour,
            const SDL_FPoint uv[4], Texels texels = Texels::Coloured);
  void Quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_Color& colour,
            Texels texels = Texels::Coloured);
  // An axis-aligned rectangle (x0 < x1, y0 < y1), untextured.
  void Rect(float x0, float y0, float x1, float y1, const SDL_Color& colour);
  // The same, shaded from one colour along its top edge to another along its bottom.
  void VerticalGradient(float x0, float y0, float x1, float y1, const SDL_Color& top,
                        const SDL_Color& bottom);
  // Whether shading across a triangle costs the target no more than a flat fill: so on a GPU
  // and on GL in software; SDL's own software renderer shades pixel by pixel, several times
  // slower than its rectangle fills, so gradients are better drawn there as flat bands.
  bool SmoothShadingIsCheap();
  void SetSmoothShadingIsCheap(bool cheap) { smoothShading_ = cheap ? 1 : 0; }
  void Triangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
                const SDL_Color& colour);
  // Vertices with their own colours and uvs, and indices into them.
  void Mesh(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
            int indexCount);

  // A translucent colour over the whole view, folded into what has been drawn so far this
  // frame: each colour c beneath becomes c + (dimmer - c) * alpha, the picture blending the
  // dimmer over it would give. False (nothing done) when something beneath takes its colour
  // from a picture; then the dimmer must be drawn.
  bool Dim(const SDL_Color& dimmer);
  // Everything drawn so far this frame is about to be covered by something opaque over the
  // whole view: it is dropped rather than drawn.
  void HideAll();
  // A translucent colour over the whole view that could not be folded: one blended fill of the
  // rectangle (x0 < x1, y0 < y1) that covers it (SDL's software renderer would draw it as two
  // triangles, each through a picture of the whole view's size first), there copies of a strip
  // of its colour (ShadeStrip).
  void Shade(float x0, float y0, float x1, float y1, const SDL_Color& colour);
  // Closes what is pending into the frame's runs.
  void Flush();
  // Hands the frame's runs to the target, in order, and starts a new frame.
  void Submit();
  int drawCalls() const { return drawCalls_; }
  // The pixels handed to the target so far, counting each primitive's area within the clip
  // rectangle: a screen drawn twice over counts twice. Filling pixels is what a software GL
  // (and a small phone's GPU) spends its time on.
  double filledPixels() const { return filledPixels_; }

  static SDL_Color ToSdl(const Color& c);
  // The whole pixels an opaque rectangle fills: each edge rounded on its own, so rectangles
  // that meet at a fractional edge neither overlap nor leave a seam between them.
  static SDL_Rect PixelRect(const SDL_FRect& r);

 private:
  // A run of the frame: rectangles of one colour (opaque, or a shade's, blended), or triangles
  // of one texture.
  struct Run {
    bool rects;
    SDL_Color colour;         // rects
    SDL_Texture* texture;     // triangles
    bool translucent;         // triangles: some vertex is
    std::size_t first, count;            // rects, or vertices
    std::size_t firstIndex, indexCount;  // triangles
    double pixels;                       // filled
  };

  void Use(SDL_Texture* texture, Texels texels);
  // One rectangle of a run of rectangle fills of one colour.
  void RectFill(const SDL_FRect& rect, const SDL_Color& colour);
  void FlushGeometry();
  void FlushRects();
  void ClearFrame();
  // Whether a vertex of the run's triangle whose indices begin at index is translucent.
  bool TriangleIsTranslucent(const Run& run, std::size_t index) const;
  void SubmitTriangles(const Run& run, std::size_t firstIndex, std::size_t indexCount, bool blended);

  SDL_Renderer* target_;
  ShadeStrip shadeStrip_;  // shades on SDL's software renderer
  SDL_Texture* texture_ = nullptr;
  bool whiteTexels_ = true;  // of texture_ (none counts as white)
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Rect> rects_;  // all of rectColour_: opaque, or a shade's
  SDL_Color rectColour_{0, 0, 0, 0};
  std::vector<Run> runs_;
  std::vector<SDL_Rect> frameRects_;
  std::vector<SDL_Vertex> frameVertices_;
  std::vector<int> frameIndices_;  // from each run's first vertex
  int colouredRuns_ = 0;  // runs this frame whose picture gives them colour
  int drawCalls_ = 0;
  double filledPixels_ = 0;
  int smoothShading_ = -1;  // unknown until asked
  bool failureLogged_ = false;  // one line, not one a frame
};

}  // namespace overhill
