#pragma once
// How the simulated phone SDKs answer: every event is posted here and delivered later, on the
// main thread, by the frame (after Update, sequences and delayed calls). An event is never run
// inside the call that posted it: one posted while the queue is being polled waits for the
// next poll. Delays are real seconds, as the networks' own clocks do not stop when the game
// pauses.
#include <functional>

namespace overhill {

class SdkEventQueue {
 public:
  static void Post(float delaySeconds, std::function<void()> event);
  // Runs every event that is due and was posted before this poll began.
  static void Poll();
  static int pending();
  // Some client libraries answer inside the call that asked; tests switch this on to show that
  // the game copes. Never set by the game.
  static inline bool deliverInsideCall = false;
  static void ResetStatics();
};

}  // namespace overhill
