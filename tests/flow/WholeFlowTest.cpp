// A new player's whole loop through the real scenes, driven by the headless script: the welcome
// gift, menu,
// level selection, garage, the tutorial, the run, level complete, and what is stored after.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptRunner.h"
#include "level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"

namespace overhill::test {
namespace {

TEST(WholeFlow, FirstLevelFromAFreshProfileStoresCoinsUnlockAndBestScore) {
  // A profile of this run's own: other test runs on the machine use the same temp folder.
  const auto profile = std::filesystem::temp_directory_path() /
                       ("overhill-whole-flow-" + std::to_string(getpid()));
  std::filesystem::remove_all(profile);
  CommonOptions options;
  options.profileDir = profile.string();
  options.seed = 5;
  Log::SetStderr(false);
  SetUpProcess(options, true);
  LoadFirstScene("");
  std::vector<std::string> log;
  const auto token = Log::AddListener([&](LogLevel, const std::string& t) { log.push_back(t); });
  ScriptRunner runner(Script::Load(std::string(OVERHILL_SOURCE_DIR) + "/tests/flow/whole-flow.script"),
                      MakeScriptTargets());
  const int code = RunHeadless({true, 150.0, [&] { runner.BeforeFrame(); }});
  Log::RemoveListener(token);

  EXPECT_EQ(code, 0) << "the script timed out before the level-complete page";
  const auto saw = [&](const std::string& text) {
    return std::find(log.begin(), log.end(), text) != log.end();
  };
  EXPECT_TRUE(saw("page Index 5"));              // the garage
  // The starter car held at full throttle reaches the first level's finish line in time.
  EXPECT_FALSE(saw("timer Finished successfully.."));
  EXPECT_TRUE(saw("page Index 2"));              // level complete
  const int drawn = GameManager::Score / 2;      // the page doubles the drawn score
  EXPECT_GE(drawn, 100);
  EXPECT_LE(drawn, 199);
  EXPECT_EQ(PlayerPrefs::GetInt("challangesDone"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("_bestScore"), 2 * drawn);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoins"), 500 + 8 * drawn);  // the welcome gift and the level
  EXPECT_EQ(PlayerPrefs::GetInt("helpShowed"), 1);
  TearDownProcess();
  Log::SetStderr(true);
  std::filesystem::remove_all(profile);
}

// A returning player with level 3 open and the tutorial behind them, driven by a script of
// tests/flow; the log lines of the run.
std::vector<std::string> ReturningPlayerRun(const std::string& script, int& code) {
  const auto profile = std::filesystem::temp_directory_path() /
                       ("overhill-" + script + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(profile);
  CommonOptions options;
  options.profileDir = profile.string();
  options.seed = 1;
  Log::SetStderr(false);
  SetUpProcess(options, true);
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  PlayerPrefs::SetInt("SessionCount", 3);
  PlayerPrefs::SetInt("helpShowed", 1);
  PlayerPrefs::SetInt("challangesDone", 3);
  LoadFirstScene("");
  std::vector<std::string> log;
  const auto token = Log::AddListener([&](LogLevel, const std::string& t) { log.push_back(t); });
  ScriptRunner runner(Script::Load(std::string(OVERHILL_SOURCE_DIR) + "/tests/flow/" + script),
                      MakeScriptTargets());
  code = RunHeadless({true, 150.0, [&] { runner.BeforeFrame(); }});
  Log::RemoveListener(token);
  TearDownProcess();
  Log::SetStderr(true);
  std::filesystem::remove_all(profile);
  return log;
}

// Where a line is first written, from a given line on.
long At(const std::vector<std::string>& log, const std::string& text, long from = 0) {
  return std::find(log.begin() + from, log.end(), text) - log.begin();
}

std::string Joined(const std::vector<std::string>& log) {
  std::string all;
  for (const std::string& line : log) all += line + "\n";
  return all;
}

TEST(WholeFlow, BackMidRunHoldsTheRunOnThePausePageUnderTheExitPage) {
  int code = -1;
  const std::vector<std::string> log = ReturningPlayerRun("back-mid-run.script", code);
  const auto at = [&](const std::string& text, long from = 0) { return At(log, text, from); };
  EXPECT_EQ(code, 0) << "the level was not completed\n" << Joined(log);
  EXPECT_EQ(at("Fail"), static_cast<long>(log.size())) << "the car came to grief unseen";
  const long page = at("plugin: showExitView");
  EXPECT_EQ(at("page Index 4", page), page + 1) << "the run pauses as the exit page opens";
  EXPECT_LT(at("page Index 4", page), at("plugin: hideWebView"));
  EXPECT_LT(at("page Index 2", page), static_cast<long>(log.size()));
}

TEST(WholeFlow, AnInterstitialOverTheIntroCardHoldsTheRunUntilThePlayerResumes) {
  int code = -1;
  const std::vector<std::string> log = ReturningPlayerRun("restart-under-advert.script", code);
  const auto at = [&](const std::string& text, long from = 0) { return At(log, text, from); };
  ASSERT_EQ(code, 0) << "the script timed out\n" << Joined(log);
  const long restart = at("page Index 1");
  const long advert = at("test advert of IronSource on screen: interstitial", restart);
  ASSERT_LT(advert, static_cast<long>(log.size())) << Joined(log);
  EXPECT_LT(at("page Index 4", advert), at("test advert of IronSource closed", advert))
      << "the run pauses behind the advert";
  EXPECT_GT(at("Unfreeze RACER", restart), at("test advert of IronSource closed", advert))
      << "the intro card waits for the player\n" << Joined(log);
}

}  // namespace
}  // namespace overhill::test
