#include "app/LevelReplay.h"

#include <cstdio>

#include "app/DeveloperEntry.h"
#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/ScratchProfile.h"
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

void StartLevel(const CommonOptions& common, const ScratchProfile& profile, int level) {
  CommonOptions o = common;
  o.profileDir = profile.path();
  o.seed = kSeed;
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
  ScratchProfile profile;
  StartLevel(common, profile, 1);
  auto* handler = FindObjectOfType<LevelHandler>();
  const int count = handler ? static_cast<int>(handler->challengeDurations.size()) : 0;
  TearDownProcess();
  return count;
}

LevelReplay ReplayLevel(const CommonOptions& common, int level) {
  ScratchProfile profile;
  LevelReplay out;
  out.level = level;
  LevelCheck check;
  StartLevel(common, profile, level);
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
  TearDownProcess();
  return out;
}

}  // namespace overhill
