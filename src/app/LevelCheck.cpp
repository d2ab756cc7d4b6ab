/*
 * Plays a level's solution script without a window and reports how the run ended. StartLevel
 * brings the process up on a scratch profile and loads the game scene; CheckLevel then feeds the
 * script frame by frame, learning of a failure or a timer end from log lines and of completion
 * from GameManager. Each check tears the process down before its scratch profile is removed.
 */
#include "app/LevelCheck.h"

#include <filesystem>
#include <memory>
#include <random>

#include "app/DeveloperEntry.h"
#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "level/GameManager.h"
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

// A profile of its own for every replay, removed afterwards.
class ScratchProfile {
 public:
  ScratchProfile() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("overhill-check-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~ScratchProfile() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

void StartLevel(const CommonOptions& common, const ScratchProfile& profile, int level) {
  CommonOptions o = common;
  o.profileDir = profile.path();
  o.seed = kSeed;
  SetUpProcess(o, true);
  // The order matters: the store must be open before this is written, and the scene must load
  // after it and the level choice.
  PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
  ApplyDeveloperEntry("MainGame", level, 0);
  LoadFirstScene("MainGame");
}

}  // namespace

std::string SolutionPath(int level) {
  // Level 7 gives level07.script.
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

LevelOutcome CheckLevel(const CommonOptions& common, int level) {
  ScratchProfile profile;
  LevelOutcome out;
  out.level = level;
  bool timerEnded = false, failed = false;
  // Added before the level starts, so lines logged while it loads count too. It writes to locals
  // of this function, hence the removal before returning.
  const std::uint64_t token = Log::AddListener([&](LogLevel, const std::string& text) {
    if (text.find("timer Finished successfully..") != std::string::npos) timerEnded = true;
    if (text == "Fail") failed = true;
  });
  StartLevel(common, profile, level);
  if (auto* handler = FindObjectOfType<LevelHandler>()) {
    // Level 1 is index 0; level 0 wraps to a huge index that the bounds checks turn away.
    const auto i = static_cast<std::size_t>(level - 1);
    if (i < handler->challengeDurations.size()) out.duration = handler->challengeDurations[i];
    if (i < handler->modes.size()) out.mode = ModeName(handler->modes[i]);
  }
  ScriptRunner runner(Script::Load(SolutionPath(level)), MakeScriptTargets());
  // A 60 s level may run for 80 s; with no duration found the limit is 20 s.
  const double limit = out.duration + kSlackSeconds;
  // Stands when the loop ends by the limit or by a quit.
  out.ending = "stuck";
  while (Time::unscaledTime < limit && !Application::quitRequested()) {
    runner.BeforeFrame();
    Frame::Run(1.f / 60);
    // Looked at before completion, so a frame that brings both counts as failed.
    if (failed) {
      out.ending = "failed";
      break;
    }
    if (GameManager::Instance && GameManager::Instance->levelCompleted()) {
      out.survived = true;
      out.ending = timerEnded ? "timer" : "finish";
      break;
    }
  }
  out.atSeconds = Time::time;
  Log::RemoveListener(token);
  TearDownProcess();
  return out;
}

}  // namespace overhill
