// The kit around a new player's first level, through the real scenes and the feeds served on
// loopback as `overhill feeds serve` serves them: the welcome gift, the menu advert once, a
// failed run continued through a rewarded video, and the coins stored at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/FeedsServe.h"
#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptRunner.h"
#include "driving/VehicleController2D.h"
#include "kit/AdManager.h"
#include "level/FailChecker.h"
#include "level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchPath.h"

namespace overhill::test {
namespace {

TEST(KitFlow, GiftMenuAdvertAndAContinuedRunPayTheGiftAndTheLevel) {
  LocalHttpServer feeds;
  FeedsServe::Mount(feeds.server(), std::string(OVERHILL_ASSETS_DIR) + "/feeds",
                    [](const std::string&) {});
  ASSERT_TRUE(feeds.Start());
  const auto profile = ScratchPath("overhill-kit-flow");
  std::filesystem::remove_all(profile);
  CommonOptions options;
  options.profileDir = profile.string();
  options.seed = 5;
  Log::SetStderr(false);
  SetUpProcess(options, true);
  Settings::Set("kit.configHost", feeds.Url(""));
  LoadFirstScene("");

  std::vector<std::string> log;
  std::vector<int> credits;
  double unfrozeAt = -1;
  const auto token = Log::AddListener([&](LogLevel, const std::string& t) {
    log.push_back(t);
    if (t.rfind("-->> AddCoins ", 0) == 0) credits.push_back(std::stoi(t.substr(14)));
    if (unfrozeAt < 0 && t.rfind("Unfreeze", 0) == 0) unfrozeAt = Time::unscaledTime;
  });
  ScriptRunner runner(Script::Load(std::string(OVERHILL_SOURCE_DIR) + "/tests/flow/kit-flow.script"),
                      MakeScriptTargets());
  bool crashed = false;
  const int code = RunHeadless({true, 200.0, [&] {
    runner.BeforeFrame();
    // The feeds arrive in real time while the frames run back to back: until the menu advert's
    // picture is in, frames wait a little for the server's thread.
    if (AdManager* m = AdManager::instance.get(); m && !m->menuAdImg && !m->IsMenuLoaded)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The failure on purpose: three seconds into the run the vehicle crashes as on a hazard.
    if (!crashed && unfrozeAt >= 0 && Time::unscaledTime > unfrozeAt + 3) {
      crashed = true;
      if (VehicleController2D* car = VehicleController2D::player.get())
        if (FailChecker* checker = car->gameObject()->GetComponentInChildren<FailChecker>())
          checker->Fail();
    }
  }});
  Log::RemoveListener(token);

  EXPECT_EQ(code, 0) << "the script timed out before the level-complete page";
  const auto count = [&](const std::string& start) {
    return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  EXPECT_EQ(count("----------- welcomegift open"), 1);
  EXPECT_EQ(count("------- menu advert opened"), 1);
  EXPECT_EQ(count("page Index 3"), 1);  // the continue offer
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) {
              return l.rfind("test advert of ", 0) == 0 && l.ends_with("on screen: rewarded video");
            }), 1);
  EXPECT_EQ(count("test advert of"), 3);  // the video on screen and closed, the interstitial
  EXPECT_EQ(count("Continue Game"), 1);
  EXPECT_EQ(count("Show Scores"), 1);  // completed, by the countdown or the finish line
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[0], 500);  // the welcome gift
  EXPECT_GT(credits[1], 0);    // the level's coins
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoins"), credits[0] + credits[1]);
  EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true");
  EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 1);
  TearDownProcess();
  Log::SetStderr(true);
  std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace overhill::test
