#pragma once
// A start-up scene with the kit's real objects (AdManager, the KitScreens prefab with the
// mediation, the rewards and their pages) over the simulated networks, and an empty menu
// scene to open. Settings come from assets/settings.json; a test may change how a network
// answers before the scene is loaded (Answer) or during it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/AdController.h"
#include "kit/AdManager.h"
#include "kit/KeepAlive.h"
#include "platform/sdk/AdMobRewardBasedVideoAd.h"
#include "kit/CoinsAddedPopUp.h"
#include "kit/WelcomeGiftPage.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/DeviceToast.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace overhill::test {

class KitWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Settings::Load(std::string(OVERHILL_ASSETS_DIR) + "/settings.json", "");
    ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
    const auto startup = profileDir / "Startup.json";
    const auto menu = profileDir / "Menu.json";
    std::ofstream(startup) << R"({"version": 1, "objects": [
      {"name": "Loading"},
      {"name": "AdManager", "components": [{"type": "KeepAlive"},
        {"type": "AdManager", "Loading": "Loading", "WelcomeGiftReward": 500,
         "RewardToWatchAnotherVideo": 20, "LcAdDelay": 1, "LfAdDelay": 1, "PreLfAdDelay": 1,
         "LsAdDelay": 1, "RateCoins": 50, "ShareCoins": 50}]},
      {"prefab": "prefabs/KitScreens.json"}]})";
    std::ofstream(menu) << R"({"version": 1, "objects": []})";
    SceneManager::SetBuildList({{"Startup", startup.string()}, {"Menu", menu.string()}});
  }

  // A returning player: the gift was offered on an earlier start.
  void ReturningPlayer() { PlayerPrefs::SetString("IsGotWelcomeGift", "true"); }

  // "sdk.NETWORK.SETTING" for the rest of the test.
  static void Answer(const std::string& network, const std::string& setting, Json value) {
    Settings::Set("sdk." + network + "." + setting, std::move(value));
  }

  // Loads the start-up scene and lets the networks initialise and fill (one second).
  void Start() {
    SceneManager::LoadNow(0);
    StepReal(1.0f);
  }

  // Real seconds of frames: the networks and their adverts count real time.
  void StepReal(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

  static AdManager& Manager() { return *AdManager::instance; }
  static AdController& Ads() { return *AdController::instance; }

  // A waiting caller that records every outcome it receives.
  struct Outcomes {
    std::vector<bool> got;
    AdManager::RewardVideoCallback Callback() {
      return [this](bool rewarded) { got.push_back(rewarded); };
    }
  };

  // Plays the advert on screen to its end (a video) or closes it (an interstitial).
  void WatchToEnd() {
    StepReal(AdScreen::videoSeconds() + 0.2f);
    if (AdScreen::isShowing()) AdScreen::Close();
    StepReal(0.2f);
  }
};

}  // namespace overhill::test
