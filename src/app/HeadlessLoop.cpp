/*
 * Steps the game in fixed 1/60 s frames, with the caller's hooks around them, until a quit or the
 * time limit.
 */
#include "app/HeadlessLoop.h"

#include <chrono>
#include <thread>

#include "platform/engine/Engine.h"

namespace overhill {

int RunHeadless(const LoopOptions& options) {
  constexpr float kFrame = 1.f / 60;
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  while (!Application::quitRequested()) {
    if (options.untilSeconds && Time::unscaledTime >= *options.untilSeconds - 1e-9) break;
    if (options.beforeFrame) options.beforeFrame();
    // The hook may itself ask to quit; no frame runs after that.
    if (Application::quitRequested()) break;
    Frame::Run(kFrame);
    if (options.afterFrame) options.afterFrame();
    if (!options.fast) {
      // Counted from the last deadline, not from now, so a slow frame is caught up.
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  return Application::exitCode();
}

}  // namespace overhill
