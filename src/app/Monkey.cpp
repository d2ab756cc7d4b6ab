#include "app/Monkey.h"

#include <fmt/format.h>

#include <vector>

#include "level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/RectTransform.h"
#include "ui/LoadingAnim.h"

namespace overhill {
namespace {

// How often the monkey acts (seconds of unscaled time between actions) and how long it holds.
constexpr double kMinPause = 0.1, kMaxPause = 1.2;
constexpr double kMinHold = 0.2, kMaxHold = 4;
// What it does when it acts, out of 100: the rest of the draws press the back key.
constexpr int kTapChance = 70, kHoldChance = 26;
// The watch looks at the screen this often; pressing is not needed every frame to tell.
constexpr double kWatchEvery = 0.25;

Vector2 CentreOf(GameObject* widget) { return RectTransform::CanvasRectOf(widget).center(); }

}  // namespace

Monkey::Monkey(std::uint64_t seed) : random_(seed) {}

double Monkey::Uniform(double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(random_);
}

bool Monkey::InRunOrLoad() {
  if (SceneManager::LoadPending()) return true;
  // A running session drives by the controls and ends by itself.
  if (GameManager::Instance && !GameManager::isPause) return true;
  // The loading screen waits for the next scene, or for the kit's start-up decision.
  return FindObjectOfType<LoadingAnim>() != nullptr;
}

void Monkey::BeforeFrame() {
  const double now = Time::unscaledTime;
  if (backDown_) {
    Input::ReleaseKey(KeyCode::Escape);
    backDown_ = false;
  }
  if (releaseAt_ >= 0 && now >= releaseAt_) Release();
  if (releaseAt_ < 0 && now >= nextActAt_) {
    Act();
    nextActAt_ = now + Uniform(kMinPause, kMaxPause);
  }
}

void Monkey::Act() {
  const int draw = std::uniform_int_distribution<int>(0, 99)(random_);
  if (draw >= kTapChance + kHoldChance) {
    Input::PressKey(KeyCode::Escape);
    backDown_ = true;
    ++backs_;
    return;
  }
  const std::vector<GameObject*> pressable = PointerRouter::Pressable();
  std::vector<GameObject*> holdable;
  for (GameObject* w : pressable)
    if (w->GetComponent<PointerEvents>()) holdable.push_back(w);
  const bool hold = draw >= kTapChance && !holdable.empty();
  const auto& from = hold ? holdable : pressable;
  if (from.empty()) return;
  GameObject* widget =
      from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
  if (hold) Hold(widget);
  else Tap(widget);
}

void Monkey::Tap(GameObject* widget) {
  const Vector2 at = CentreOf(widget);
  PointerRouter::PointerDown(at);
  PointerRouter::PointerUp(at);
  ++taps_;
}

void Monkey::Hold(GameObject* widget) {
  Input::SetPointer(true);
  PointerRouter::PointerDown(CentreOf(widget));
  held_ = widget;
  releaseAt_ = Time::unscaledTime + Uniform(kMinHold, kMaxHold);
  ++holds_;
}

void Monkey::Release() {
  // Let go where it was pressed; a widget that has gone since still hears the release.
  const Vector2 at = held_ ? CentreOf(held_.get()) : Vector2{0, 0};
  PointerRouter::PointerUp(at);
  Input::SetPointer(false);
  held_.reset();
  releaseAt_ = -1;
}

void Monkey::AfterFrame() {
  const double now = Time::unscaledTime;
  if (softLocked_ || now < nextWatchAt_) return;
  nextWatchAt_ = now + kWatchEvery;
  if (pressableSeenAt_ < 0 || InRunOrLoad() || !PointerRouter::Pressable().empty()) {
    pressableSeenAt_ = now;
    return;
  }
  if (now - pressableSeenAt_ < kSoftLockSeconds) return;
  softLocked_ = true;
  Log::Errorf("monkey: soft-lock in scene {}: nothing to press since {:.3f} s",
              SceneManager::GetActiveScene().name, pressableSeenAt_);
  Application::Quit(1);
}

void Monkey::Relaunched() {
  // The press held when the game closed went with the old objects.
  held_.reset();
  releaseAt_ = -1;
  backDown_ = false;
  nextActAt_ = 0;
  nextWatchAt_ = 0;
  pressableSeenAt_ = -1;
  ++launches_;
}

std::string Monkey::Summary() const {
  return fmt::format("monkey: {} taps, {} holds, {} back presses over {} launches{}", taps_,
                     holds_, backs_, launches_, softLocked_ ? ", stopped by a soft-lock" : "");
}

}  // namespace overhill
