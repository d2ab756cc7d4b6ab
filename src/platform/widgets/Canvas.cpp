/*
 * Lists the live canvases bottom first for drawing and pointer tests, and converts between window
 * pixels and centred canvas units through one shared scale.
 */
#include "platform/widgets/Canvas.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace overhill {

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : live_)
    if (!c->destroyed() && !c->gameObject()->destroyed()) canvases.push_back(c);
  // Equal orders keep scene order, the later one drawn over the earlier.
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->sequence() < b->sequence();
  });
  return canvases;
}

float Canvas::ScaleFactor(const Vector2& windowSize) {
  // The smaller ratio keeps the whole reference in view: a 1920 x 1440 window gives min(1, 1.33) =
  // 1, with 180 pixels spare above and below.
  return std::min(windowSize.x / kReferenceWidth, windowSize.y / kReferenceHeight);
}

Vector2 Canvas::WindowToCanvas(const Vector2& pixels, const Vector2& windowSize) {
  const float scale = ScaleFactor(windowSize);
  // A window of zero width or height has no scale to divide by.
  if (scale <= 0) return {0, 0};
  return (pixels - windowSize * 0.5f) / scale;
}

Vector2 Canvas::CanvasToWindow(const Vector2& canvas, const Vector2& windowSize) {
  return canvas * ScaleFactor(windowSize) + windowSize * 0.5f;
}

}  // namespace overhill
