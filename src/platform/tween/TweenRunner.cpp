#include "platform/tween/TweenRunner.h"

#include <algorithm>

#include "platform/engine/Frame.h"

namespace overhill {

TweenRunner& TweenRunner::Get() {
  static TweenRunner runner;
  return runner;
}

TweenRunner::TweenRunner() {
  Frame::Hooks().animate.push_back([this](float scaled, float unscaled) { Tick(scaled, unscaled); });
}

std::weak_ptr<TweenState> TweenRunner::Add(std::shared_ptr<TweenState> tween) {
  tweens_.push_back(tween);
  if (ticking_) fresh_.push_back(tween);
  return tween;
}

void TweenRunner::Tick(float scaledDt, float unscaledDt) {
  // A snapshot, as callbacks start tweens. Those started here begin at once with no time
  // passed, so a chain of legs started from completion callbacks keeps its beat instead of
  // losing a frame per leg.
  ticking_ = true;
  const auto running = tweens_;
  for (const auto& t : running) t->Advance(t->realtime ? unscaledDt : scaledDt);
  while (!fresh_.empty()) {
    const auto started = std::move(fresh_);
    fresh_.clear();
    for (const auto& t : started) t->Advance(0);
  }
  ticking_ = false;
  DropFinished();
}

int TweenRunner::Kill(const void* key, bool complete) {
  if (!key) return 0;
  std::vector<std::shared_ptr<TweenState>> matching;
  for (const auto& t : tweens_)
    if (!t->dead && t->key == key) matching.push_back(t);
  // Completion callbacks may start new tweens on the same key; those stay.
  for (const auto& t : matching) {
    if (complete) t->Complete();
    else t->dead = true;
  }
  DropFinished();
  return static_cast<int>(matching.size());
}

bool TweenRunner::IsTweening(const void* key) const {
  if (!key) return false;
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [key](const auto& t) { return !t->dead && !t->OwnerGone() && t->key == key; });
}

void TweenRunner::Clear() {
  for (const auto& t : tweens_) t->dead = true;
  tweens_.clear();
  fresh_.clear();
}

int TweenRunner::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const auto& t) { return !t->dead && !t->OwnerGone(); }));
}

void TweenRunner::DropFinished() {
  std::erase_if(tweens_, [](const auto& t) { return t->dead || t->OwnerGone(); });
}

}  // namespace overhill
