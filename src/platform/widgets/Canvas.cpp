#include "platform/widgets/Canvas.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace overhill {

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->enabled()) canvases.push_back(c);
  // Stable: equal orders keep scene order, the later one drawn over the earlier.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

float Canvas::ScaleFactor(const Vector2& windowSize) {
  return std::min(windowSize.x / kReferenceWidth, windowSize.y / kReferenceHeight);
}

Vector2 Canvas::WindowToCanvas(const Vector2& pixels, const Vector2& windowSize) {
  const float scale = ScaleFactor(windowSize);
  if (scale <= 0) return {0, 0};
  return (pixels - windowSize * 0.5f) / scale;
}

Vector2 Canvas::CanvasToWindow(const Vector2& canvas, const Vector2& windowSize) {
  return canvas * ScaleFactor(windowSize) + windowSize * 0.5f;
}

}  // namespace overhill
