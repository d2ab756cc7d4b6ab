#pragma once
// Replays one level headless, as `overhill check levels` does: a fresh process state, a fresh
// profile that has seen the tutorial, the seed and vehicle asked for, frames back to back,
// the inputs from a script (a level's solution, or a policy the command writes).
#include <functional>
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "app/Script.h"
#include "level/LevelCheck.h"

namespace overhill {

struct LevelReplay {
  int level = 0;          // from 1
  std::string mode;       // "Classic", "challenge" ...
  int duration = 0;       // seconds to survive
  LevelOutcome outcome;   // how the run ended, and when (seconds since the vehicles were released)
  double simulatedSeconds = 0;  // game time the replay ran, intro card included
};

struct ReplayRequest {
  int level = 1;    // from 1
  int vehicle = 0;  // the garage's index
  unsigned seed = 1;
  Script script;
};

// The duration of every level the game scene holds, in level order (loads it once).
std::vector<int> LevelDurations(const CommonOptions& common);
// beforeFrame runs after the script's actions, before each frame (a test's own input).
LevelReplay ReplayLevel(const CommonOptions& common, const ReplayRequest& request,
                        const std::function<void()>& beforeFrame = {});
// assets/levels/solutions/levelNN-vV.script
std::string SolutionPath(int level, int vehicle);

}  // namespace overhill
