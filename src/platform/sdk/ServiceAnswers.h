#pragma once
// How the simulated phone services answer: later, on the main thread, never inside the call
// that asked. An answer waits the given unscaled seconds (a paused game still hears back, as
// it would from a phone's service) and runs in the frame's animation step.
#include <functional>

namespace overhill {

class ServiceAnswers {
 public:
  // Runs `answer` once `delaySeconds` of unscaled time have passed, at the earliest next frame.
  static void Post(float delaySeconds, std::function<void()> answer);
  // Every answer that is due (the frame hook calls it; tests may too).
  static void RunDue();
  static std::size_t pending();
  // Installs the frame hook once per process.
  static void InstallFrameHook();
  static void ResetStatics();
};

}  // namespace overhill
