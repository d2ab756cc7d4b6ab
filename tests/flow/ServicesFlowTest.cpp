// The engagement services over two runs of the real game, two days apart by the wall clock: a
// rating with its coins, notifications booked in the first run and delivered in the second,
// and the back key on the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/NotificationStore.h"
#include "platform/store/PlayerPrefs.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchPath.h"

namespace overhill::test {
namespace {

struct RunResult {
  int code = 0;
  std::vector<std::string> log;
  int coinsAtEnd = 0;
};

RunResult PlayScript(const std::filesystem::path& profile, const std::string& now, const char* script,
                     const std::string& settingsFile = "") {
  CommonOptions options;
  options.profileDir = profile.string();
  options.settingsFile = settingsFile;
  options.seed = 5;
  options.now = now;
  Log::SetStderr(false);
  SetUpProcess(options, true);
  LoadFirstScene("");
  RunResult run;
  const auto token =
      Log::AddListener([&](LogLevel, const std::string& t) { run.log.push_back(t); });
  ScriptRunner runner(Script::Load(std::string(OVERHILL_SOURCE_DIR) + "/tests/flow/" + script),
                      MakeScriptTargets());
  run.code = RunHeadless({true, 160.0, [&] { runner.BeforeFrame(); }});
  Log::RemoveListener(token);
  run.coinsAtEnd = PlayerPrefs::GetInt("totalCoins");
  TearDownProcess();
  Log::SetStderr(true);
  return run;
}

// The last log line starting with the text, empty when none.
std::string LastLine(const RunResult& run, const std::string& start) {
  std::string last;
  for (const auto& line : run.log)
    if (line.rfind(start, 0) == 0) last = line;
  return last;
}

int PlayerPrefsAfter(const std::filesystem::path& profile, const char* key) {
  PlayerPrefs::Open(profile.string());
  const int value = PlayerPrefs::GetInt(key);
  PlayerPrefs::Close();
  return value;
}

bool Saw(const RunResult& run, const std::string& fragment) {
  for (const auto& line : run.log)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(ServicesFlow, ARatingPaysThenABookedNotificationIsDeliveredTwoDaysLaterAndPays) {
  const auto profile = ScratchPath("overhill-services-flow");
  std::filesystem::remove_all(profile);

  const RunResult first = PlayScript(profile, "2021-01-05T09:00:00", "services-first-run.script");
  ASSERT_EQ(first.code, 0) << "the first run's script timed out";
  EXPECT_TRUE(Saw(first, "OpenURL market://details?id="));
  EXPECT_TRUE(Saw(first, "----- posting notification 2"));
  const int afterGift = 500;
  EXPECT_EQ(first.coinsAtEnd, afterGift + 500);  // the feed's RateCoins, 2 s after rating

  NotificationStore booked;
  ASSERT_TRUE(booked.Load(profile.string()));
  ASSERT_EQ(booked.notifications.size(), 3u);
  EXPECT_EQ(booked.notifications[0].payload["data"]["coins"], "50");

  const RunResult later = PlayScript(profile, "2021-01-07T10:00:00", "services-later-run.script");
  ASSERT_EQ(later.code, 0) << "the later run's script timed out";
  EXPECT_TRUE(Saw(later, "----- notification opened: 50 coins"));
  EXPECT_EQ(later.coinsAtEnd, first.coinsAtEnd + 50);
  EXPECT_TRUE(Saw(later, "plugin: showExitView"));
  EXPECT_TRUE(Saw(later, "exit prompt open"));
  EXPECT_FALSE(Saw(later, "exit prompt: Yes"));
  NotificationStore after;
  ASSERT_TRUE(after.Load(profile.string()));
  EXPECT_EQ(after.notifications[0].state, "opened");  // delivered while the game was not running
  EXPECT_EQ(after.notifications[1].state, "booked");  // due two days after it
  std::filesystem::remove_all(profile);
}

// Each back press closes the overlay on top, the sign-in dialog first: none reaches the exit
// page until the menu is bare.
TEST(ServicesFlow, TheBackKeyClosesTheSignInDialogTheMenuAdvertAndTheRewardPopUpBeforeTheExitPage) {
  const auto profile = ScratchPath("overhill-services-back-key");
  std::filesystem::remove_all(profile);
  const RunResult run = PlayScript(profile, "2021-01-05T09:00:00", "services-back-key.script");
  ASSERT_EQ(run.code, 0) << "the script timed out";
  const auto at = [&](const std::string& start) {
    for (std::size_t i = 0; i < run.log.size(); ++i)
      if (run.log[i].rfind(start, 0) == 0) return static_cast<int>(i);
    return -1;
  };
  const auto count = [&](const std::string& start) {
    return std::count_if(run.log.begin(), run.log.end(),
                         [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  EXPECT_GE(at("PlayGames: the player chose cancel"), 0);  // the dialog, by the first press
  EXPECT_EQ(PlayerPrefsAfter(profile, "totalCoins"), 500 + 500);  // the gift and the rating
  EXPECT_FALSE(Saw(run, "exit prompt open"));
  // One press opened the exit page, the last one, after the rating's coins: had the pop-up let
  // its press through, a second press would have hidden the page again.
  EXPECT_EQ(count("plugin: showExitView"), 1);
  EXPECT_EQ(count("plugin: hideWebView"), 0);
  EXPECT_GT(at("plugin: showExitView"), at("-->> AddCoins 500"));
  EXPECT_GT(at("plugin: showExitView"), at("OpenURL market://details"));
  std::filesystem::remove_all(profile);
}

// The sample feeds, served on loopback, with the rating offered after level 2 and no exit page.
std::filesystem::path FlowFeeds(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::copy(std::string(OVERHILL_ASSETS_DIR) + "/feeds", dir,
                        std::filesystem::copy_options::recursive);
  const auto patch = [&](const char* file, const std::string& from, const std::string& to) {
    std::ifstream in(dir / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
    std::ofstream(dir / file) << s;
  };
  patch("allcomman.xml", "RateInLvls=\"3_7_11\"", "RateInLvls=\"2\"");
  patch("Driving.xml", "exitLink=\"https://games.overhill.example/see-you-soon.html\"", "exitLink=\"\"");
  return dir;
}

TEST(ServicesFlow, TwoLevelsARatingWithItsCoinsThenTheNotificationTwoDaysLaterAndTheExitPrompt) {
  const auto profile = ScratchPath("overhill-services-two-levels");
  std::filesystem::remove_all(profile);
  const auto feeds = FlowFeeds(ScratchPath("overhill-services-flow-feeds"));
  LocalHttpServer server;
  server.server().set_mount_point("/ads2018", feeds.string());
  ASSERT_TRUE(server.Start());
  const auto settings = ScratchPath("overhill-services-flow-settings.json");
  std::ofstream(settings) << "{\"kit\": {\"configHost\": \"" << server.Url("") << "\"}}";

  const RunResult first =
      PlayScript(profile, "2021-01-05T09:00:00", "services-two-levels.script", settings.string());
  ASSERT_EQ(first.code, 0) << "the first run's script timed out";
  EXPECT_EQ(PlayerPrefsAfter(profile, "challangesDone"), 3);  // levels 1 and 2 done
  EXPECT_TRUE(Saw(first, "OpenURL market://details?id="));
  EXPECT_EQ(LastLine(first, "-->> AddCoins"), "-->> AddCoins 500");  // the feed's RateCoins

  const RunResult later =
      PlayScript(profile, "2021-01-07T10:00:00", "services-two-days-later.script", settings.string());
  ASSERT_EQ(later.code, 0) << "the later run's script timed out";
  EXPECT_TRUE(Saw(later, "----- notification opened: 50 coins"));
  EXPECT_EQ(later.coinsAtEnd, first.coinsAtEnd + 50);
  EXPECT_TRUE(Saw(later, "exit prompt open"));
  EXPECT_FALSE(Saw(later, "plugin: showExitView"));
  std::filesystem::remove_all(profile);
  std::filesystem::remove_all(feeds);
  std::filesystem::remove(settings);
}

}  // namespace
}  // namespace overhill::test
