#include "app/LevelReplay.h"

#include <cstdio>
#include <filesystem>
#include <random>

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

// A profile of its own for every replay, removed afterwards.
class ScratchProfile {
 public:
  ScratchProfile() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("overhill-check-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~ScratchProfile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

void StartLevel(const CommonOptions& common, const ScratchProfile& profile, int level,
                int vehicle = 0, unsigned seed = 1) {
  CommonOptions o = common;
  o.profileDir = profile.path();
  o.seed = seed;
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
  ScratchProfile profile;
  StartLevel(common, profile, 1);
  std::vector<int> durations;
  if (auto* handler = FindObjectOfType<LevelHandler>()) durations = handler->challengeDurations;
  TearDownProcess();
  return durations;
}

LevelReplay ReplayLevel(const CommonOptions& common, const ReplayRequest& request) {
  const int level = request.level;
  ScratchProfile profile;
  LevelReplay out;
  out.level = level;
  LevelCheck check;
  StartLevel(common, profile, level, request.vehicle, request.seed);
  if (auto* handler = FindObjectOfType<LevelHandler>()) {
    const auto i = static_cast<std::size_t>(level - 1);
    if (i < handler->challengeDurations.size()) out.duration = handler->challengeDurations[i];
    if (i < handler->modes.size()) out.mode = ModeName(handler->modes[i]);
  }
  ScriptRunner runner(request.script, MakeScriptTargets());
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
