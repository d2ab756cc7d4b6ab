#pragma once
// A picture from assets drawn as a textured quad on the object's local x-y plane, tinted by a
// colour. Its size is in world units; (0, 0) takes the picture's own size at 100 pixels a unit.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/WorldDrawable.h"

namespace overhill {

class SpriteRenderer : public WorldDrawable {
  OVERHILL_COMPONENT(SpriteRenderer)
 public:
  static constexpr float kPixelsPerUnit = 100;

  std::string sprite;  // relative to assets, "sprites/wheel.png"
  Color color = Color::White();
  Vector2 size{0, 0};
  Vector2 pivot{0.5f, 0.5f};  // 0..1 across the picture, (0, 0) its bottom left
  bool flipX = false;
  bool flipY = false;

  ~SpriteRenderer() override { std::erase(live_, this); }
  // Every sprite enabled on an active object (drawing sorts them).
  static const std::vector<SpriteRenderer*>& live() { return live_; }
  static void ResetStatics() { live_.clear(); }
  void OnEnable() override { live_.push_back(this); }
  void OnDisable() override { std::erase(live_, this); }

  void Visit(Fields& f) override {
    WorldDrawable::Visit(f);
    f("sprite", sprite)("color", color)("size", size)("pivot", pivot)("flipX", flipX)("flipY",
                                                                                       flipY);
  }

  // The drawn size for a picture of these pixels.
  Vector2 SizeFor(int pixelsWide, int pixelsHigh) const {
    if (size.x > 0 && size.y > 0) return size;
    return {static_cast<float>(pixelsWide) / kPixelsPerUnit,
            static_cast<float>(pixelsHigh) / kPixelsPerUnit};
  }

 private:
  static inline std::vector<SpriteRenderer*> live_;
};

}  // namespace overhill
