// The engagement services over two runs of the real game, two days apart by the wall clock: a
// rating with its coins, notifications booked in the first run and delivered in the second,
// and the back key on the menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/NotificationStore.h"
#include "platform/store/PlayerPrefs.h"

namespace overhill::test {
namespace {

struct RunResult {
  int code = 0;
  std::vector<std::string> log;
  int coinsAtEnd = 0;
};

RunResult PlayScript(const std::filesystem::path& profile, const std::string& now, const char* script) {
  CommonOptions options;
  options.profileDir = profile.string();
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
  run.code = RunHeadless({true, 90.0, [&] { runner.BeforeFrame(); }});
  Log::RemoveListener(token);
  run.coinsAtEnd = PlayerPrefs::GetInt("totalCoins");
  TearDownProcess();
  Log::SetStderr(true);
  return run;
}

bool Saw(const RunResult& run, const std::string& fragment) {
  for (const auto& line : run.log)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(ServicesFlow, ARatingPaysThenABookedNotificationIsDeliveredTwoDaysLaterAndPays) {
  const auto profile = std::filesystem::temp_directory_path() / "overhill-services-flow";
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

}  // namespace
}  // namespace overhill::test
