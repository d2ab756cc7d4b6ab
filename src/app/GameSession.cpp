#include "app/GameSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/PlatformServices.h"
#include "app/ProcessExit.h"
#include "game/Game.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/DateText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonReadAhead.h"
#include "platform/net/PictureDecoding.h"
#include "progress/SaveBanner.h"

#ifndef OVERHILL_ASSETS_DIR
#define OVERHILL_ASSETS_DIR "assets"
#endif

namespace overhill {

std::string AssetsDir() {
  if (const char* env = std::getenv("OVERHILL_ASSETS"); env && *env) return env;
  return OVERHILL_ASSETS_DIR;
}


namespace {

// With no configuration host the start-up scene reads the bundled feeds, and the pictures they
// name come from the bundled feed folder: decoded from here on, on threads, while the store,
// the services and the window open, the frame the feeds answer in finds them ready and a
// returning player's menu loads at its end. A picture the feeds do not name is never taken.
void DecodeBundledFeedPicturesAhead() {
  if (!Settings::GetString("kit.configHost").empty()) return;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(SceneLoader::AssetPath("feeds/pictures"), error)) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    if (in && bytes << in.rdbuf()) PictureDecoding::DecodeAhead(std::move(bytes).str());
  }
}

void ReadFirstScenesAhead(const std::string& firstScene) {
  const int index = firstScene.empty() ? 0 : SceneManager::IndexOf(firstScene);
  if (index < 0) return;  // LoadFirstScene says what is wrong
  JsonReadAhead::Start(SceneManager::FileOf(index));
  const int menu = SceneManager::IndexOf("Menu");
  if (index != 0) return;
  if (menu >= 0) JsonReadAhead::Start(SceneManager::FileOf(menu));
  DecodeBundledFeedPicturesAhead();
}

}  // namespace

void SetUpProcess(const CommonOptions& options, bool headless,
                  const std::optional<std::string>& firstScene) {
  if (!options.logFile.empty() && !Log::OpenFile(options.logFile))
    throw std::runtime_error("cannot write the log file " + options.logFile);
  const std::string assets = AssetsDir();
  if (!std::filesystem::is_directory(assets))
    throw std::runtime_error("the assets folder " + assets +
                             " is missing (set OVERHILL_ASSETS to its path)");
  SceneLoader::SetAssetsDir(assets);
  Settings::Load(assets + "/settings.json", options.settingsFile);
  RegisterGame();
  Frame::ResetWorld();
  SceneManager::LoadBuildList("scenes/build.json");
  if (firstScene) ReadFirstScenesAhead(*firstScene);
  Random::InitState(options.seed.value_or(std::random_device{}()));
  if (!options.now.empty()) {
    const auto now = DateText::ParseIsoLocal(options.now);
    if (!now) throw std::runtime_error("--now takes a local time such as 2021-01-05T07:03:09");
    WallClock::SetNow(*now);
  }
  Application::SetOffline(options.offline);
  Application::SetHeadless(headless);
  if (headless) {
    // A scripted run never starts a browser; it says what it would have opened.
    Application::urlOpener = [](const std::string& url) {
      Log::Infof("OpenURL {}", url);
      return true;
    };
  }
  StartPlatformServices(options.profileDir, headless, options.memoryProfile);
}

void LoadFirstScene(const std::string& sceneName) {
  int index = 0;
  if (!sceneName.empty()) {
    index = SceneManager::IndexOf(sceneName);
    if (index < 0) throw SceneError("no scene named '" + sceneName + "' in scenes/build.json");
  }
  SceneManager::LoadNow(index);
  // Over every scene from here on: says so while progress cannot be saved.
  SaveBanner::Spawn();
}

void TearDownProcess() {
  Frame::ResetWorld();
  if (ProcessExit::quickExitExpected()) AudioOutput::LeaveForExit();
  StopPlatformServices();
  Log::OpenFile("");
}

}  // namespace overhill
