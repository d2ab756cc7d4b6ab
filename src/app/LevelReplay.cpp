#include "app/LevelReplay.h"

#include <cstdio>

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

constexpr unsigned kSeed = 1;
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
// the scene and level files are parsed once for all replays.
void StartLevel(const CommonOptions& common, int level) {
  CommonOptions o = common;
  o.memoryProfile = true;
  o.seed = kSeed;
  SceneLoader::KeepParsedFiles(true);
  SetUpProcess(o, true);
  PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
  ApplyDeveloperEntry("MainGame", level, 0);
  LoadFirstScene("MainGame");
}

}  // namespace

std::string SolutionPath(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "levels/solutions/level%02d.script", level);
  return SceneLoader::AssetPath(name);
}

int CountLevels(const CommonOptions& common) {
  ProcessScope scope;
  StartLevel(common, 1);
  auto* handler = FindObjectOfType<LevelHandler>();
  return handler ? static_cast<int>(handler->challengeDurations.size()) : 0;
}

LevelReplay ReplayLevel(const CommonOptions& common, int level) {
  LevelReplay out;
  out.level = level;
  LevelCheck check;
  ProcessScope scope;
  StartLevel(common, level);
  if (auto* handler = FindObjectOfType<LevelHandler>()) {
    const auto i = static_cast<std::size_t>(level - 1);
    if (i < handler->challengeDurations.size()) out.duration = handler->challengeDurations[i];
    if (i < handler->modes.size()) out.mode = ModeName(handler->modes[i]);
  }
  ScriptRunner runner(Script::Load(SolutionPath(level)), MakeScriptTargets());
  const double limit = out.duration + kSlackSeconds;
  while (Time::unscaledTime < limit && !Application::quitRequested() && !check.decided()) {
    runner.BeforeFrame();
    Frame::Run(1.f / 60);
    check.AfterFrame();
  }
  out.outcome = check.outcome();
  out.simulatedSeconds = Time::unscaledTime;
  return out;
}

}  // namespace overhill
