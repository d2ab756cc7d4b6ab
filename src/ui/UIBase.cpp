#include "ui/UIBase.h"

#include "platform/widgets/GraphicTween.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace overhill {

namespace {
const Vector3 kUp{0, 1, 0};
const Vector3 kRight{1, 0, 0};
// The page stays up a little after its last exit tween.
constexpr float kExitGrace = 0.2f;

template <typename G>
std::vector<Graphic*> GraphicsOf(GameObject* gob) {
  std::vector<Graphic*> out;
  for (G* g : gob->GetComponentsInChildren<G>()) out.push_back(g);
  return out;
}

// Images first, then text labels, on the element or its active descendants.
std::vector<Graphic*> FadeTargets(GameObject* gob) {
  auto out = GraphicsOf<Image>(gob);
  for (Graphic* t : GraphicsOf<Text>(gob)) out.push_back(t);
  return out;
}
}  // namespace

void UIBase::Visit(Fields& f) {
  CommonUIActions::Visit(f);
  f("topElements", topElements)("bottomElements", bottomElements)("leftElements", leftElements)(
      "rightElements", rightElements)("onlyFadeElements", onlyFadeElements)(
      "AnimElements", AnimElements)("scaleElements", scaleElements)("momentEaseIn", momentEaseIn)(
      "momentEaseOut", momentEaseOut)("needBtnOpenSound", needBtnOpenSound)("outDelay", outDelay)(
      "needFade", needFade)("IsScaleAnim", IsScaleAnim);
  f.Method("TweenInAllElements", this, &UIBase::TweenInAllElements);
  f.Method("TweenOutAllElements", this, &UIBase::TweenOutAllElements);
  f.Method("ScaleLoopObjects", this, &UIBase::ScaleLoopObjects);
  f.Method("StopScaleLoopObjects", this, &UIBase::StopScaleLoopObjects);
}

std::vector<UIBase::Side> UIBase::Sides() {
  return {{&topElements, kUp}, {&bottomElements, -kUp}, {&leftElements, -kRight},
          {&rightElements, kRight}};
}

void UIBase::TweenInAllElements() {
  for (const Side& side : Sides()) {
    if (side.set == &topElements && !needBtnOpenSound) continue;
    const UiElementSet& g = *side.set;
    for (std::size_t i = 0; i < g.elements.size(); ++i) {
      GameObject* el = g.elements[i].get();
      if (!el) continue;
      const float d = g.StartDelay(i);
      if (g.needFade) FadeIn(el, d, g.time);
      const Vector3 place = el->transform().localPosition();
      el->transform().SetLocalPosition(place + side.direction * g.distance);
      Realtime(Tween::MoveLocal(el, place, g.time)).SetDelay(d).SetEase(momentEaseIn);
    }
  }
  for (std::size_t i = 0; i < onlyFadeElements.elements.size(); ++i)
    if (GameObject* el = onlyFadeElements.elements[i].get())
      FadeIn(el, onlyFadeElements.StartDelay(i), onlyFadeElements.time);
  ScaleAllElements();
}

void UIBase::ScaleAllElements() {
  for (std::size_t i = 0; i < scaleElements.elements.size(); ++i) {
    GameObject* el = scaleElements.elements[i].get();
    if (!el) continue;
    el->transform().SetLocalScale({0, 0, 0});
    Realtime(Tween::Scale(el, {1, 1, 1}, scaleElements.time))
        .SetDelay(scaleElements.StartDelay(i))
        .SetEase(momentEaseIn);
  }
}

void UIBase::FadeIn(GameObject* gob, float delay, float time) {
  if (!needFade || !gob) return;
  for (Graphic* g : FadeTargets(gob)) {
    g->SetAlpha(0);
    Realtime(GraphicTween::Fade(g, 1, time)).SetDelay(delay).SetEase(momentEaseIn);
  }
}

void UIBase::FadeOut(GameObject* gob, float /*delay*/, float time) {
  if (!gob) return;
  for (Graphic* g : FadeTargets(gob))
    Realtime(GraphicTween::Fade(g, 0, time)).SetEase(momentEaseOut);
}

float UIBase::TweenOutAllElements() {
  // A second request during the exit would push the elements out twice and bring them back
  // twice as far; the exit under way already ends with the page hidden.
  if (exitPending_) return 0;
  float total = 0;
  for (const Side& side : Sides()) {
    const UiElementSet& g = *side.set;
    // A group counts once, by its first entry, whether or not that object still exists.
    if (!g.elements.empty()) total += g.time;
    for (auto& ref : g.elements) {
      GameObject* el = ref.get();
      if (!el) continue;
      if (g.needFade) FadeOut(el, 0, g.time);
      Realtime(Tween::MoveLocal(el, el->transform().localPosition() + side.direction * g.distance,
                                g.time))
          .SetEase(momentEaseOut);
    }
  }
  if (!onlyFadeElements.elements.empty()) total += onlyFadeElements.time;
  for (auto& ref : onlyFadeElements.elements)
    if (GameObject* el = ref.get()) FadeOut(el, 0, onlyFadeElements.time);
  // Summed, not the longest: a page with several groups stays up a little longer.
  const float seconds = total + kExitGrace;
  exitPending_ = true;
  CompleteAfter(seconds);
  return seconds;
}

void UIBase::CompleteAfter(float seconds) {
  // Keyed by this component, so killing the page object's own tweens leaves the end in place.
  Realtime(Tween::Value(gameObject(), 0, 1, seconds, nullptr))
      .SetTarget(this)
      .OnComplete([this] { OnCompleteTween(); });
}

void UIBase::OnCompleteTween() {
  exitPending_ = false;
  for (const Side& side : Sides())
    for (auto& ref : side.set->elements)
      if (GameObject* el = ref.get())
        el->transform().SetLocalPosition(el->transform().localPosition() -
                                         side.direction * side.set->distance);
  gameObject()->SetActive(false);
}

void UIBase::ScaleLoopObjects() {
  if (!IsScaleAnim) return;
  for (auto& ref : AnimElements.elements)
    if (GameObject* el = ref.get())
      Realtime(Tween::PunchScale(el, {0.1f, 0.1f, 0.1f}, 1, 1, 1)).SetLoops(-1, LoopType::Yoyo);
}

void UIBase::StopScaleLoopObjects() {
  for (auto& ref : AnimElements.elements)
    if (GameObject* el = ref.get()) Tween::Kill(el);
}

}  // namespace overhill
