/*
 * Builds tweens of a graphic's alpha or whole colour from getters and setters that hold it by Ref;
 * a null graphic logs a warning and yields an empty Tween.
 */
#include "platform/widgets/GraphicTween.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace overhill {

Tween GraphicTween::Fade(Graphic* graphic, float alpha, float duration) {
  if (!graphic) {
    Log::Warning("GraphicTween::Fade: no graphic to fade");
    return {};
  }
  // The graphic may go before its object does; a lost one reads clear and takes no writes.
  Ref<Graphic> g(graphic);
  return Tween::To(
      graphic->gameObject(), std::function<float()>([g] { return g ? g->alpha() : 0.f; }),
      std::function<void(float)>([g](float a) {
        // Only alpha is written, so a colour change made elsewhere during the fade survives.
        if (g) g->SetAlpha(a);
      }),
      alpha, duration);
}

Tween GraphicTween::ColorTo(Graphic* graphic, const Color& to, float duration) {
  if (!graphic) {
    Log::Warning("GraphicTween::ColorTo: no graphic to colour");
    return {};
  }
  Ref<Graphic> g(graphic);
  return Tween::To(
      graphic->gameObject(), std::function<Color()>([g] { return g ? g->color : Color::Clear(); }),
      std::function<void(const Color&)>([g](const Color& c) {
        // Alpha is replaced too, so beside a running Fade the last writer wins each frame.
        if (g) g->color = c;
      }),
      to, duration);
}

}  // namespace overhill
