/*
 * Sets up and loads the real game scene for a test, then steps it until a log line appears; the
 * level and vehicle choices are written before the load so that the loaded scene finds them.
 */
#include "level/GameScene.h"

#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/UpgradeHandler.h"

namespace overhill::test {

void GameScene::LoadGame(int level, int vehicle, bool tutorialSeen, unsigned seed) {
  Random::InitState(seed);
  SceneManager::LoadBuildList("scenes/build.json");
  if (tutorialSeen) PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
  LevelSelectionHandler::currentLevel = level;
  UpgradeHandler::selectedBike = vehicle;
  loadedAt_ = Time::time;
  SceneManager::LoadNow(SceneManager::IndexOf("MainGame"));
}

void GameScene::StepUntilLogged(const std::string& text, float maxSeconds) {
  // Running out of time returns without failing, so a caller still has to check Logged.
  const double until = Time::time + maxSeconds;
  while (!Logged(text) && Time::time < until) Step();
}

}  // namespace overhill::test
