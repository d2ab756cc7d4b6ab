#include "app/LevelReplay.h"

#include <cstdio>
#include <stdexcept>

#include "app/DeveloperEntry.h"
#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "level/LevelHandler.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"

namespace overhill {
namespace {

// Beyond the level's duration: the intro card and the level-complete scoring.
constexpr double kSlackSeconds = 20;

const char* ModeName(GameMode m) {
  switch (m) {
    case GameMode::Classic: return "Classic";
    case GameMode::challenge: return "challenge";
    case GameMode::multiplay: return "multiplay";
    case GameMode::help: return "help";
  }
  return "?";
}

// Every replay has a fresh store of its own, in memory: nothing to write to disk or remove, and
// the scene and level files are parsed once for all replays. The log file, if any, goes on from
// the replay before (each replay's end closes it), under a line that says which run follows.
void StartLevel(const CommonOptions& common, int level, int vehicle = 0, unsigned seed = 1) {
  CommonOptions o = common;
  o.memoryProfile = true;
  o.seed = seed;
  o.logFile.clear();
  if (!common.logFile.empty() && !Log::OpenFile(common.logFile, true))
    throw std::runtime_error("cannot write the log file " + common.logFile);
  Log::Infof("replay of level {} with vehicle {} on seed {}", level, vehicle, seed);
  SceneLoader::KeepParsedFiles(true);
  SetUpProcess(o, true);
  PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
  ApplyDeveloperEntry("MainGame", level, vehicle);
  LoadFirstScene("MainGame");
}

}  // namespace

std::string SolutionPath(int level, int vehicle) {
  char name[64];
  std::snprintf(name, sizeof name, "levels/solutions/level%02d-v%d.script", level, vehicle);
  return SceneLoader::AssetPath(name);
}

std::vector<int> LevelDurations(const CommonOptions& common) {
  ProcessScope scope;
  StartLevel(common, 1);
  auto* handler = FindObjectOfType<LevelHandler>();
  return handler ? handler->challengeDurations : std::vector<int>{};
}

LevelReplay ReplayLevel(const CommonOptions& common, const ReplayRequest& request,
                        const std::function<void()>& beforeFrame) {
  const int level = request.level;
  LevelReplay out;
  out.level = level;
  LevelCheck check;
  ProcessScope scope;
  StartLevel(common, level, request.vehicle, request.seed);
  if (auto* handler = FindObjectOfType<LevelHandler>()) {
    const auto i = static_cast<std::size_t>(level - 1);
    if (i < handler->challengeDurations.size()) out.duration = handler->challengeDurations[i];
    if (i < handler->modes.size()) out.mode = ModeName(handler->modes[i]);
  }
  ScriptRunner runner(request.script, MakeScriptTargets());
  const double limit = out.duration + kSlackSeconds;
  while (Time::unscaledTime < limit && !Application::quitRequested() && !check.decided()) {
    runner.BeforeFrame();
    if (beforeFrame) beforeFrame();
    Frame::Run(1.f / 60);
    check.AfterFrame();
  }
  out.outcome = check.outcome();
  out.simulatedSeconds = Time::unscaledTime;
  return out;
}

}  // namespace overhill
