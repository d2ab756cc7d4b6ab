#pragma once
// Replays one level's solution headless, as `overhill check levels` does: a fresh process
// state, a fresh profile that has seen the tutorial, a fixed seed, frames back to back.
#include <string>

#include "app/PlayOptions.h"
#include "level/LevelCheck.h"

namespace overhill {

struct LevelReplay {
  int level = 0;          // from 1
  std::string mode;       // "Classic", "challenge" ...
  int duration = 0;       // seconds to survive
  LevelOutcome outcome;   // how the run ended, and when (seconds since the vehicles were released)
  double simulatedSeconds = 0;  // game time the replay ran, intro card included
};

// The number of levels the game scene holds (loads it once).
int CountLevels(const CommonOptions& common);
LevelReplay ReplayLevel(const CommonOptions& common, int level);
// assets/levels/solutions/levelNN.script
std::string SolutionPath(int level);

}  // namespace overhill
