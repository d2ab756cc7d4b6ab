#include "ui/UIBase.h"

#include <vector>

#include "platform/widgets/CanvasGroup.h"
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

Tween UIBase::Realtime(Tween t) {
  std::erase_if(running_, [](const Tween& r) { return !r.IsActive(); });
  running_.push_back(t);
  return t.SetRealtime(true);
}

bool UIBase::Animating() {
  std::erase_if(running_, [](const Tween& r) { return !r.IsActive(); });
  return !running_.empty();
}

void UIBase::StopAnimations() {
  for (Tween& t : running_) t.Kill();
  running_.clear();
}

void UIBase::SetTakesPointer(bool on) {
  CanvasGroup* group = gameObject()->GetComponent<CanvasGroup>();
  if (!group) {
    if (on) return;
    group = gameObject()->AddComponent<CanvasGroup>();
  }
  group->interactable = on;
}

void UIBase::CancelExit() {
  if (!exitPending_) return;
  exitPending_ = false;
  exitEnd_.Kill();
  SetTakesPointer(true);
}

Vector3 UIBase::PlaceOf(GameObject* el, bool moving) {
  auto it = places_.find(el);
  if (moving && it != places_.end()) return it->second;
  const Vector3 here = el->transform().localPosition();
  places_[el] = here;
  return here;
}

void UIBase::Show() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);  // enters as it is enabled
  else if (exitPending_) TweenInAllElements();
}

void UIBase::TweenInAllElements() {
  // An entry over an exit or another entry starts from where the elements belong, not from
  // wherever the moves under way have carried them.
  const bool moving = exitPending_ || Animating();
  CancelExit();
  StopAnimations();
  for (const Side& side : Sides()) {
    if (side.set == &topElements && !needBtnOpenSound) continue;
    const UiElementSet& g = *side.set;
    for (std::size_t i = 0; i < g.elements.size(); ++i) {
      GameObject* el = g.elements[i].get();
      if (!el) continue;
      const float d = g.StartDelay(i);
      if (g.needFade) FadeIn(el, d, g.time);
      const Vector3 place = PlaceOf(el, moving);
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
  // An entry still under way stops where it is; the exit heads out from the elements' places.
  const bool moving = Animating();
  StopAnimations();
  SetTakesPointer(false);
  float total = 0;
  for (const Side& side : Sides()) {
    const UiElementSet& g = *side.set;
    // A group counts once, by its first entry, whether or not that object still exists.
    if (!g.elements.empty()) total += g.time;
    for (auto& ref : g.elements) {
      GameObject* el = ref.get();
      if (!el) continue;
      if (g.needFade) FadeOut(el, 0, g.time);
      Realtime(Tween::MoveLocal(el, PlaceOf(el, moving) + side.direction * g.distance, g.time))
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
  exitEnd_ = Tween::Value(gameObject(), 0, 1, seconds, nullptr)
                 .SetRealtime(true)
                 .SetTarget(this)
                 .OnComplete([this] { OnCompleteTween(); });
}

void UIBase::OnCompleteTween() {
  exitPending_ = false;
  StopAnimations();
  // Back in place for the next entry: where the exit started, which is one distance back
  // from where it ended.
  for (const Side& side : Sides())
    for (auto& ref : side.set->elements)
      if (GameObject* el = ref.get()) {
        auto it = places_.find(el);
        el->transform().SetLocalPosition(it != places_.end() ? it->second
                                                             : el->transform().localPosition() -
                                                                   side.direction *
                                                                       side.set->distance);
      }
  SetTakesPointer(true);
  gameObject()->SetActive(false);
}

void UIBase::ScaleLoopObjects() {
  if (!IsScaleAnim) return;
  for (auto& ref : AnimElements.elements)
    if (GameObject* el = ref.get())
      // Not one of the page's moves: the pulse runs on through entries and exits.
      Tween::PunchScale(el, {0.1f, 0.1f, 0.1f}, 1, 1, 1)
          .SetRealtime(true)
          .SetLoops(-1, LoopType::Yoyo);
}

void UIBase::StopScaleLoopObjects() {
  for (auto& ref : AnimElements.elements)
    if (GameObject* el = ref.get()) Tween::Kill(el);
}

}  // namespace overhill
