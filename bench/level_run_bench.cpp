// A whole 60 s challenge level played headless, as `--fast` plays it: two vehicles, the
// obstacles and the terrain, frames of 1/60 s back to back. Reported as simulated seconds per
// wall second, against the same number of frames of an empty world (the frame's own cost).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "app/LevelReplay.h"
#include "bench/support/Figures.h"
#include "driving/MobileControls.h"
#include "game/Game.h"
#include "level/LevelCheck.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/UpgradeHandler.h"

namespace {

using namespace overhill;

constexpr int kChallengeLevel = 11;   // level 12: a 60 s challenge
constexpr float kFrame = 1.f / 60;
constexpr int kMaxFrames = 60 * 70;   // the intro card and the whole countdown

void StartProcess() {
  Log::SetStderr(false);
  RegisterGame();
  Frame::ResetWorld();
  Random::InitState(1);
  SceneLoader::SetAssetsDir(OVERHILL_ASSETS_DIR);
  SceneManager::LoadBuildList("scenes/build.json");
}

// Plays the level holding accelerate; returns the scaled seconds it ran. Loading the scene
// (files, sounds) is not timed: the figure is the rate of play.
double PlayChallenge(benchmark::State& state) {
  state.PauseTiming();
  StartProcess();
  PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
  LevelSelectionHandler::currentLevel = kChallengeLevel;
  UpgradeHandler::selectedBike = 0;
  SceneManager::LoadNow(SceneManager::IndexOf("MainGame"));
  state.ResumeTiming();
  LevelCheck check;
  if (MobileControls* mc = MobileControls::instance.get()) mc->Accelerate();
  Input::SetPointer(true);
  for (int i = 0; i < kMaxFrames && !check.decided(); ++i) Frame::Run(kFrame);
  Input::SetPointer(false);
  return Time::time;
}

double gSimulated = 0;
int gFrames = 0;

void BM_ChallengeLevelRun(benchmark::State& state) {
  double simulated = 0;
  for (auto _ : state) simulated += PlayChallenge(state);
  gSimulated = simulated / static_cast<double>(state.iterations());
  gFrames = static_cast<int>(gSimulated / kFrame);
  state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  Frame::ResetWorld();
}
BENCHMARK(BM_ChallengeLevelRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the untimed part costs: building the game scene with every level and vehicle file.
void BM_LoadGameScene(benchmark::State& state) {
  for (auto _ : state) {
    StartProcess();
    LevelSelectionHandler::currentLevel = kChallengeLevel;
    PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
    SceneManager::LoadNow(SceneManager::IndexOf("MainGame"));
  }
  Frame::ResetWorld();
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames with nothing in the world.
void BM_EmptyWorldFrames(benchmark::State& state) {
  StartProcess();
  const int frames = gFrames > 0 ? gFrames : kMaxFrames;
  for (auto _ : state)
    for (int i = 0; i < frames; ++i) Frame::Run(kFrame);
  Frame::ResetWorld();
}
BENCHMARK(BM_EmptyWorldFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// What `overhill check levels` does, timed whole: every level's shipped solutions for the
// starter, middle and top vehicles replayed headless, scene loads included. Reported as
// simulated seconds (intro cards included) per wall second.
double gCheckSimulated = 0;

void BM_CheckLevels(benchmark::State& state) {
  Log::SetStderr(false);
  SceneLoader::SetAssetsDir(OVERHILL_ASSETS_DIR);
  CommonOptions common;
  double simulated = 0;
  for (auto _ : state) {
    const std::vector<int> durations = LevelDurations(common);
    for (int level = 1; level <= static_cast<int>(durations.size()); ++level)
      for (int vehicle : {0, 6, 12}) {
        const std::string path = SolutionPath(level, vehicle);
        if (!std::filesystem::exists(path)) continue;
        ReplayRequest request;
        request.level = level;
        request.vehicle = vehicle;
        request.script = Script::Load(path);
        simulated += ReplayLevel(common, request).simulatedSeconds;
      }
  }
  gCheckSimulated = simulated / static_cast<double>(state.iterations());
  state.counters["sim_s"] = gCheckSimulated;
}
BENCHMARK(BM_CheckLevels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  return overhill::bench::RunWithFigures(argc, argv, [](const overhill::bench::Figures& f) {
    const double run = f.Time("BM_ChallengeLevelRun"), empty = f.Time("BM_EmptyWorldFrames");
    if (run > 0 && gSimulated > 0)
      std::printf("challenge level: %.0f simulated seconds per wall second (goal at least 300)\n",
                  gSimulated / (run / 1000));
    if (run > 0 && empty > 0) std::printf("level run / empty world frames = %.1f\n", run / empty);
    if (const double check = f.Time("BM_CheckLevels"); check > 0 && gCheckSimulated > 0)
      std::printf("check levels: %.0f simulated seconds per wall second (goal at least 1000)\n",
                  gCheckSimulated / (check / 1000));
  });
}
