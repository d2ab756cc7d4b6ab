#pragma once
// Replays one level's solution headless, as `overhill check levels` does: a fresh process
// state, a fresh profile that has seen the tutorial, a fixed seed, frames back to back.
#include <string>

#include "app/PlayOptions.h"

namespace overhill {

struct LevelOutcome {
  int level = 0;          // from 1
  std::string mode;       // "Classic", "challenge" ...
  int duration = 0;       // seconds to survive
  bool survived = false;
  std::string ending;     // "timer", "finish", "failed", or "stuck" when nothing ended it
  double atSeconds = 0;   // seconds of game time since the scene started
};

// The number of levels the game scene holds (loads it once).
int CountLevels(const CommonOptions& common);
LevelOutcome CheckLevel(const CommonOptions& common, int level);
std::string SolutionPath(int level);

}  // namespace overhill
