// The program's process ends as soon as its command returns, without the libraries' own
// teardown: whatever the player earned is in the profile afterwards, the log is whole, and the
// exit code is the command's. A windowed game on SDL's dummy driver with OpenAL's null device,
// so that the sound device is open when it quits.
#include <gtest/gtest.h>

#include <fstream>

#include "support/ChildProcess.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class ProcessExitTest : public TestWorld {};

TEST_F(ProcessExitTest, AGameThatQuitsKeepsItsGiftItsLogAndItsExitCode) {
  const std::string profile = profileDir.string();
  const std::string script = (profileDir / "claim.script").string();
  const std::string log = (profileDir / "game.log").string();
  {
    std::ofstream out(script);
    out << "on \"welcomegift open\" after 0.5 click claimBtnClick\n"
           "on \"page Index 0\" quit 3\n"
           "at 30 quit 4\n";
  }
  const ProgramRun game =
      RunProgram({"play", "--seed", "1", "--profile", profile, "--log", log, "--script", script});
  EXPECT_EQ(game.exitCode, 3) << game.err;
  EXPECT_NE(game.err.find("script: quit 3"), std::string::npos) << game.err;
  std::ifstream written(log);
  const std::string logText((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(logText.find("script: quit 3"), std::string::npos) << logText;

  // The gift's coins and its flag were saved, and the profile is free for the next process.
  const ProgramRun flag = RunProgram({"prefs", "get", "IsGotWelcomeGift", "--profile", profile});
  EXPECT_EQ(flag.exitCode, 0) << flag.err;
  EXPECT_EQ(flag.out, "true\n");
  const ProgramRun coins = RunProgram({"prefs", "get", "totalCoins", "--profile", profile});
  EXPECT_EQ(coins.exitCode, 0) << coins.err;
  EXPECT_NE(coins.out, "0\n");
  EXPECT_FALSE(coins.out.empty());
}

}  // namespace
}  // namespace overhill::test
