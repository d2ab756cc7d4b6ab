#pragma once
// Runs the game with no window: frames of 1/60 s, back to back with --fast or paced to real
// time without it, until the game quits, the script ends it, or --until is reached.
#include <functional>
#include <optional>

namespace overhill {

struct LoopOptions {
  bool fast = false;
  std::optional<double> untilSeconds;
  std::function<void()> beforeFrame;  // the script runner, screenshots at times
  // Watches that look at the frame just run; set after the others, so it may be left out.
  std::function<void()> afterFrame = nullptr;
};

// Returns the exit code the game quit with.
int RunHeadless(const LoopOptions& options);

}  // namespace overhill
