#pragma once
// The real game scene, loaded headless on a chosen level and vehicle.
#include <string>

#include "support/TestWorld.h"

namespace overhill::test {

class GameScene : public TestWorld {
 protected:
  // Loads MainGame with LevelSelectionHandler::currentLevel = level and the garage's vehicle.
  // tutorialSeen stores "helpShowed" = 1 first, as after a first run.
  // The random source is seeded as `overhill check levels` seeds it.
  void LoadGame(int level, int vehicle = 0, bool tutorialSeen = true, unsigned seed = 1);
  // Reloads the scene by name at the end of the next frame (continue, retry).
  void StepUntilLogged(const std::string& text, float maxSeconds);
  // Seconds of scaled time since the scene was loaded.
  double SceneSeconds() const { return Time::time - loadedAt_; }

 private:
  double loadedAt_ = 0;
};

}  // namespace overhill::test
