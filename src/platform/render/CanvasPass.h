#pragma once
// Draws the visible canvases over the world, bottom first, scaled from the 1920 x 1080
// reference into the viewport: images (flat, pictured, rounded, 9-slice, radial or
// horizontal fill) and
// text labels, each object's graphics before its children's. Buttons tint their graphic by
// their state (normal, pressed, disabled). A translucent flat image over the whole view (a
// dimmer behind a dialog) is folded into what lies beneath it where it can be; what lies
// beneath an opaque one is not drawn at all.
#include <glm/mat3x3.hpp>

#include <array>

#include "platform/engine/Math.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Viewport.h"

namespace overhill {

class GameObject;
class Image;
class Text;
struct UiRect;

class CanvasPass {
 public:
  CanvasPass(GeometryBatch& batch, TextureCache& textures, TextCache& text)
      : batch_(batch), textures_(textures), text_(text) {}

  void Draw(const Viewport& viewport);

 private:
  void DrawTree(GameObject* go, bool isRoot);
  void DrawImage(const Image& image, const UiRect& rect, const glm::mat3& toCanvas,
                 const Color& colour);
  void DrawRounded(const UiRect& rect, float radius, const glm::mat3& toCanvas,
                   const SDL_Color& colour);
  void DrawSliced(const TextureCache::Picture& picture, const UiRect& rect, float border,
                  const glm::mat3& toCanvas, const SDL_Color& colour);
  void DrawRadial(const TextureCache::Picture* picture, const UiRect& rect, float amount,
                  const glm::mat3& toCanvas, const SDL_Color& colour);
  void DrawHorizontal(const TextureCache::Picture* picture, const UiRect& rect,
                      const Image& image, const glm::mat3& toCanvas, const SDL_Color& colour);
  void DrawText(const Text& text, const UiRect& rect, const glm::mat3& toCanvas,
                const Color& colour);
  // An upright label's quad a texel a pixel (corners as Corners gives them) moved onto whole
  // pixels; any other is left as it is.
  static void OnWholePixels(SDL_FPoint q[4], int width, int height);
  // The object's own space to output pixels.
  SDL_FPoint ToScreen(const glm::mat3& toCanvas, const Vector2& local) const;
  // A rectangle's corners on screen: top left, top right, bottom right, bottom left.
  std::array<SDL_FPoint, 4> Corners(const glm::mat3& toCanvas, const UiRect& rect) const;
  // Whether an upright quad covers the whole viewport (a screen dimmer does).
  bool CoversView(const std::array<SDL_FPoint, 4>& corners) const;

  GeometryBatch& batch_;
  TextureCache& textures_;
  TextCache& text_;
  Viewport viewport_;
  float scale_ = 1;  // output pixels per canvas unit
};

}  // namespace overhill
