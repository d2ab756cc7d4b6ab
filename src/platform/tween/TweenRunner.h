#pragma once
// Owns every tween and advances them once a frame from the frame's animate step; a reset of
// the statics drops them all.
#include <memory>
#include <vector>

#include "platform/tween/TweenState.h"

namespace overhill {

class TweenRunner {
 public:
  static TweenRunner& Get();

  std::weak_ptr<TweenState> Add(std::shared_ptr<TweenState> tween);
  void Tick(float scaledDt, float unscaledDt);
  int Kill(const void* key, bool complete);
  bool IsTweening(const void* key) const;
  void Clear();
  static void ResetStatics() { Get().Clear(); }
  int ActiveCount() const;

 private:
  TweenRunner();
  void DropFinished();

  std::vector<std::shared_ptr<TweenState>> tweens_;
  // Started by callbacks during the current tick.
  std::vector<std::shared_ptr<TweenState>> fresh_;
  bool ticking_ = false;
};

}  // namespace overhill
