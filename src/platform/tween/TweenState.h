#pragma once
// One running tween: its track, timing and options. Owned by the TweenRunner; handles hold it
// weakly.
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTrack.h"

namespace overhill {

struct TweenState {
  std::unique_ptr<TweenTrack> track;
  // The owner whose destruction ends the tween quietly.
  std::weak_ptr<void> owner;
  bool owned = false;
  const void* key = nullptr;

  float duration = 0;
  float delayLeft = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // plays in total, -1 forever
  LoopType loopType = LoopType::Restart;
  bool realtime = false;
  std::function<void()> onComplete;

  float elapsed = 0;  // within the current play
  int playsDone = 0;
  bool begun = false;
  bool dead = false;

  bool OwnerGone() const { return owned && owner.expired(); }
  // Advances by dt seconds; runs the completion callback when the last play ends.
  void Advance(float dt);
  // Jumps to the end and runs the completion callback.
  void Complete();

 private:
  void ApplyPlay(float linear);
  void ApplyEnd();
  void Finish();
};

}  // namespace overhill
