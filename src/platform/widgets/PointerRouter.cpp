#include "platform/widgets/PointerRouter.h"

#include <cmath>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/RectTransform.h"

namespace overhill {
namespace {

enum class Handling { None, Takes, Refuses };

Handling HandlingOf(const GameObject* go) {
  if (!CanvasGroup::AllowsPointer(go)) {
    const bool handles = go->GetComponent<Button>() || go->GetComponent<PointerEvents>() ||
                         go->GetComponent<ScrollRect>();
    return handles ? Handling::Refuses : Handling::None;
  }
  const Button* button = go->GetComponent<Button>();
  if (button && button->enabled()) return button->interactable ? Handling::Takes : Handling::Refuses;
  const PointerEvents* events = go->GetComponent<PointerEvents>();
  if (events && events->enabled()) return Handling::Takes;
  const ScrollRect* scroll = go->GetComponent<ScrollRect>();
  return scroll && scroll->enabled() ? Handling::Takes : Handling::None;
}

// The nearest enabled ScrollRect at or above go, up to its canvas.
ScrollRect* ScrollRectOver(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    ScrollRect* scroll = t->gameObject()->GetComponent<ScrollRect>();
    if (scroll && scroll->enabled()) return scroll;
    if (t->gameObject()->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// Every active object of the visible canvases, in drawing order (bottom first). A canvas
// nested in another is drawn as its own canvas, so its subtree is left to it.
std::vector<GameObject*> ObjectsInDrawOrder() {
  std::vector<GameObject*> out;
  for (Canvas* canvas : Canvas::InDrawOrder()) {
    GameObject* root = canvas->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (!go->activeInHierarchy() || go->destroyed()) continue;
      if (go != root && go->GetComponent<Canvas>()) continue;
      out.push_back(go);
      const auto& children = go->transform().children();
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back((*it)->gameObject());
    }
  }
  return out;
}

bool CatchesPointer(const GameObject* go, const Vector2& point) {
  for (const Graphic* g : go->GetComponents<Graphic>())
    if (g->enabled() && g->raycastTarget) return RectTransform::ContainsCanvasPoint(go, point);
  return false;
}

// The nearest object up from go (itself first) that handles the pointer, up to its canvas.
GameObject* HandlerOf(GameObject* go, Handling& handling) {
  for (Transform* t = &go->transform(); t; t = t->parent()) {
    GameObject* candidate = t->gameObject();
    handling = HandlingOf(candidate);
    if (handling != Handling::None) return candidate;
    if (candidate->GetComponent<Canvas>()) break;
  }
  handling = Handling::None;
  return nullptr;
}

void SendDown(GameObject* widget) {
  if (auto* button = widget->GetComponent<Button>()) button->SetPressed(true);
  if (auto* events = widget->GetComponent<PointerEvents>()) {
    events->AddHolder();
    events->onPointerDown.Invoke();
  }
}

void SendUp(GameObject* widget, bool click) {
  if (auto* events = widget->GetComponent<PointerEvents>()) {
    events->RemoveHolder();
    events->onPointerUp.Invoke();
  }
  if (auto* button = widget->GetComponent<Button>()) {
    button->SetPressed(false);
    if (click) button->Click();
  }
}

}  // namespace

GameObject* PointerRouter::HitTest(const Vector2& canvasPoint) {
  const std::vector<GameObject*> objects = ObjectsInDrawOrder();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    // A switched-off group neither takes the pointer nor hides what lies beneath it.
    if (!CanvasGroup::AllowsPointer(*it) || !CatchesPointer(*it, canvasPoint)) continue;
    Handling handling;
    GameObject* handler = HandlerOf(*it, handling);
    // A button that is switched off lets the pointer through to what lies beneath.
    if (handling == Handling::Refuses) continue;
    return handler;  // none: a plain panel blocks what lies beneath it
  }
  return nullptr;
}

bool PointerRouter::SecondTapOn(const Vector2& canvasPoint) {
  return Time::unscaledTime < clickedUntil_ &&
         std::hypot(canvasPoint.x - clickedAt_.x, canvasPoint.y - clickedAt_.y) <=
             kDoubleTapReach &&
         HitTest(canvasPoint) != clicked_.get();
}

void PointerRouter::PointerDown(const Vector2& canvasPoint, long long id) {
  // A down without an up (a lost release) lets go of the earlier widget first.
  if (auto it = presses_.find(id); it != presses_.end()) {
    if (GameObject* earlier = it->second.widget.get()) SendUp(earlier, false);
    if (ScrollRect* scroll = it->second.scroll.get()) scroll->EndDrag();
    presses_.erase(it);
  }
  if (SecondTapOn(canvasPoint)) {
    clickedUntil_ = -1;  // a third tap is the player's own
    return;
  }
  Press press;
  press.point = canvasPoint;
  if (GameObject* widget = HitTest(canvasPoint)) {
    press.widget = widget;
    press.scroll = ScrollRectOver(widget);
    presses_[id] = press;
    SendDown(widget);
  }
}

void PointerRouter::PointerMove(const Vector2& canvasPoint, long long id) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& press = it->second;
  if (ScrollRect* scroll = press.scroll.get()) {
    if (!press.dragging &&
        std::abs(canvasPoint.x - press.point.x) > scroll->dragThreshold) {
      // From here on the press is the strip's: whatever it began on is let go unclicked.
      if (GameObject* widget = press.widget.get()) SendUp(widget, false);
      press.widget.reset();
      scroll->BeginDrag(press.point);
      press.dragging = true;
    }
    if (press.dragging) scroll->Drag(canvasPoint);
  }
  // A button looks pressed only while the pointer holding it is over it, since only a release
  // there clicks it: one slid off and still drawn pressed promised a click that never came.
  if (GameObject* widget = press.widget.get())
    if (auto* button = widget->GetComponent<Button>()) button->SetPressed(HitTest(canvasPoint) == widget);
}

void PointerRouter::PointerUp(const Vector2& canvasPoint, long long id) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  const Press press = it->second;
  presses_.erase(it);
  if (ScrollRect* scroll = press.scroll.get(); scroll && press.dragging) {
    scroll->Drag(canvasPoint);
    scroll->EndDrag();
  }
  // The release reaches the pressed widget even off it or after it was hidden; only a
  // release on it clicks.
  GameObject* widget = press.widget.get();
  if (!widget) return;
  const bool click = HitTest(canvasPoint) == widget;
  SendUp(widget, click);  // may hide or destroy the widget
  if (click) {
    clicked_ = widget;
    clickedAt_ = canvasPoint;
    clickedUntil_ = Time::unscaledTime + kDoubleTapSeconds;
  }
}

void PointerRouter::Feed(bool held, const Vector2& canvasPoint) {
  if (held && !held_) PointerDown(canvasPoint);
  else if (!held && held_) PointerUp(canvasPoint);
  else if (held) PointerMove(canvasPoint);
  held_ = held;
}

GameObject* PointerRouter::FindByName(const std::string& name) {
  const std::vector<GameObject*> objects = ObjectsInDrawOrder();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if ((*it)->name == name && HandlingOf(*it) == Handling::Takes) return *it;
  return nullptr;
}

std::vector<GameObject*> PointerRouter::Pressable() {
  const std::vector<GameObject*> objects = ObjectsInDrawOrder();
  std::vector<GameObject*> out;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    if (HandlingOf(*it) != Handling::Takes) continue;
    const Vector2 centre = RectTransform::CanvasRectOf(*it).center();
    // Off the screen's edges (the canvas reference has its origin at the centre).
    if (std::abs(centre.x) > Canvas::kReferenceWidth / 2 ||
        std::abs(centre.y) > Canvas::kReferenceHeight / 2)
      continue;
    if (HitTest(centre) == *it) out.push_back(*it);
  }
  return out;
}

bool PointerRouter::ClickByName(const std::string& name) {
  GameObject* widget = FindByName(name);
  if (!widget) return false;
  SendDown(widget);
  SendUp(widget, true);
  return true;
}

bool PointerRouter::PointerDownByName(const std::string& name) {
  GameObject* widget = FindByName(name);
  if (!widget) return false;
  if (auto it = pressedByName_.find(name); it != pressedByName_.end()) {
    if (GameObject* earlier = it->second.get()) SendUp(earlier, false);
    pressedByName_.erase(it);
  }
  pressedByName_[name] = widget;
  SendDown(widget);
  return true;
}

bool PointerRouter::PointerUpByName(const std::string& name) {
  GameObject* widget = nullptr;
  if (auto it = pressedByName_.find(name); it != pressedByName_.end()) {
    widget = it->second.get();
    pressedByName_.erase(it);
  }
  if (widget) {
    SendUp(widget, FindByName(name) == widget);
    return true;
  }
  // An up with no down before it still releases (a held control is let go).
  widget = FindByName(name);
  if (!widget) return false;
  SendUp(widget, false);
  return true;
}

GameObject* PointerRouter::pressed(long long id) {
  auto it = presses_.find(id);
  return it == presses_.end() ? nullptr : it->second.widget.get();
}

void PointerRouter::ResetStatics() {
  presses_.clear();
  held_ = false;
  pressedByName_.clear();
  clicked_.reset();
  clickedUntil_ = -1;
}

}  // namespace overhill
