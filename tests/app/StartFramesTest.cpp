// A returning player's start on the bundled feeds reaches the menu's first page in its second
// frame: the loading screen shows once, in the frame where the feeds and the pictures they
// name answer and at whose end the menu loads; the menu's first page shows in the next. Each
// frame more before it is a paced frame, up to 16.7 ms of the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class StartFramesTest : public TestWorld {};

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(StartFramesTest, AReturningPlayersMenuShowsInTheSecondFrame) {
  const std::string profile = (profileDir / "p").string();
  ASSERT_EQ(RunProgram({"prefs", "set", "IsGotWelcomeGift", "true", "--string", "--profile", profile}).exitCode, 0);
  const auto script = profileDir / "menu.script";
  std::ofstream(script) << "on \"page Index 0\" quit\nat 20 quit 3\n";
  const auto frames = profileDir / "frames.txt", log = profileDir / "log.txt";
  setenv("OVERHILL_FRAME_LOG", frames.c_str(), 1);
  const ProgramRun game = RunProgram({"play", "--seed", "1", "--profile", profile, "--script",
                                      script.string(), "--log", log.string()});
  unsetenv("OVERHILL_FRAME_LOG");
  ASSERT_EQ(game.exitCode, 0) << game.err;
  const auto drawn = Lines(frames);
  ASSERT_EQ(drawn.size(), 2u) << game.err;
  // Each line: work in ms, then whether the frame loaded a scene.
  EXPECT_EQ(drawn[0].substr(drawn[0].find(' '), 3), " 1 ") << drawn[0];
  EXPECT_EQ(drawn[1].substr(drawn[1].find(' '), 3), " 0 ") << drawn[1];
  // Nothing a player sees was left out on the way.
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* line : {"------- menu advert opened", "OnSceneLoaded: Menu", "page Index 0",
                           "PlayGames: the sign-in dialog asks the player"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace overhill::test
