// The program's command line, run as the player runs it: what it refuses, why, and with which
// exit code; where the choices' ranges come from the game's content.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameContent.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

namespace fs = std::filesystem;

// The code stays -1 when the program could not be started or did not exit normally, so it matches
// none of the exit codes the tests expect.
struct Outcome {
  int code = -1;
  std::string output;  // standard output and error together
};

// Runs the built program through the shell and waits for it to end. The arguments are pasted in
// unquoted, so the shell splits them at spaces and turns '' into an empty argument, which some
// cases rely on; a path with a space in it would fall apart.
Outcome Overhill(const std::string& args) {
  const std::string command = std::string(OVERHILL_TEST_BINARY_DIR) + "/overhill " + args + " 2>&1";
  Outcome out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  // The output is drained before pclose waits: a program that filled the pipe with nobody reading
  // would block, and the wait would never end.
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code itself, and WEXITSTATUS means something only
  // after a normal exit.
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

class CommandLine : public TestWorld {};

TEST_F(CommandLine, ChoicesOutsideTheGamesContentAreRefusedWithAShortReason) {
  SceneManager::LoadBuildList("scenes/build.json");
  // The limits are read here, in the test's own process, so the expected messages follow the
  // content instead of fixed numbers.
  const GameContent content = GameContent::Read();
  // With a count of 0 the expected texts would make no sense (vehicles 0 to -1), and the accepted
  // run at the end would ask for vehicle -1.
  ASSERT_GT(content.levels, 0);
  ASSERT_GT(content.vehicles, 0);
  const std::string levels = "the game has levels 1 to " + std::to_string(content.levels);
  // Levels count from 1 and vehicles from 0, so the last vehicle is the count less one: 13
  // vehicles give 0 to 12, and 13 is the first one refused.
  const std::string vehicles = "the game has vehicles 0 to " + std::to_string(content.vehicles - 1);
  struct Case {
    std::string args;
    std::string reason;
  };
  const std::string play =
      "play --headless --fast --until 1 --profile " + profileDir.string() + " --scene MainGame ";
  const std::string beyond = std::to_string(content.levels + 1);
  // Each value lies one step outside its range, where an off-by-one in the check would show.
  const Case cases[] = {
      {play + "--level 0", "--level 0: " + levels},
      {play + "--level " + beyond, "--level " + beyond + ": " + levels},
      {play + "--vehicle -1", "--vehicle -1: " + vehicles},
      {play + "--vehicle " + std::to_string(content.vehicles),
       "--vehicle " + std::to_string(content.vehicles) + ": " + vehicles},
      {"check levels --only 0", "--only 0: " + levels},
      {"check levels --only " + beyond, "--only " + beyond + ": " + levels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = Overhill(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.output.find(c.reason), std::string::npos) << o.output;
    // With 20 levels the reason "--level 21: the game has levels 1 to 20" takes 39 characters, so
    // the limit leaves room for a short prefix but not for the log of a started game.
    EXPECT_LT(o.output.size(), 100u) << "nothing started, one short line: " << o.output;
  }
  // The highest level and vehicle must be accepted: the ranges include their ends, and a program
  // that refused everything would pass the loop above.
  const Outcome ok = Overhill("play --headless --fast --until 1 --profile " + profileDir.string() +
                              " --scene MainGame --level " + std::to_string(content.levels) +
                              " --vehicle " + std::to_string(content.vehicles - 1));
  EXPECT_EQ(ok.code, 0) << ok.output;
}

TEST_F(CommandLine, APictureThatCannotBeWrittenOrIsAskedForPastTheEndFailsTheRun) {
  // A folder of that name cannot be made: a file holds the name.
  const std::string script = (profileDir / "shot.script").string();
  // The script file itself is the obstacle. Unlike a folder without write permission, a regular
  // file in the middle of a path stops every user, root included.
  const std::string nowhere = script + "/shot.png";
  std::FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The script brings its own quit at 1 because its run is started without --until.
  std::fprintf(f, "at 0.5 screenshot %s\nat 1 quit\n", nowhere.c_str());
  std::fclose(f);
  const std::string play = "play --headless --fast --profile " + profileDir.string() + " ";
  // The last: a picture asked for past the run's end is not taken either.
  const std::string late = (profileDir / "late.png").string();
  // The first two runs ask for the unwritable path, once by option and once by script. The third
  // names a path that can be written, so only its time, 5 against an end at 1, can make it fail.
  for (const std::string& args : {play + "--until 1 --screenshot-at 0.5:" + nowhere, play + "--script " + script,
                                  play + "--until 1 --screenshot-at 5:" + late}) {
    SCOPED_TRACE(args);
    const Outcome o = Overhill(args);
    // Exit code 1 tells a run that started and then failed from a command line that was refused,
    // which gives 2.
    EXPECT_EQ(o.code, 1) << o.output;
    EXPECT_NE(o.output.find("1 screenshot(s) could not be written"), std::string::npos) << o.output;
  }
  // A picture at the run's last frame is of that frame.
  for (const char* at : {"0.5", "1"}) {
    // Each time gets its own file name, so the picture of the first run cannot satisfy the check
    // of the second.
    const fs::path shot = profileDir / (std::string("shot-") + at + ".png");
    const Outcome written = Overhill(play + "--until 1 --screenshot-at " + at + ":" + shot.string());
    EXPECT_EQ(written.code, 0) << written.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << at;
  }
}

// A script's quit due with a timed picture still leaves the picture, in a window (which takes
// a quit due alone once its frame is shown) as headless.
TEST_F(CommandLine, APictureDueWithTheScriptsQuitIsWritten) {
  const std::string script = (profileDir / "quit.script").string();
  std::FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The unusual code 3 shows that the script's quit ended the run: a plain end gives 0 and a
  // missed picture 1.
  std::fprintf(f, "at 0.5 quit 3\n");
  std::fclose(f);
  for (const char* front : {"", "--headless --fast "}) {
    SCOPED_TRACE(front);
    // For the empty string *front is the terminating zero, which picks "window"; separate names
    // keep one run's picture from passing for the other's.
    const fs::path shot = profileDir / (std::string(*front ? "headless" : "window") + ".png");
    const Outcome o = Overhill("play " + std::string(front) + "--profile " + (profileDir / "p").string() +
                               " --script " + script + " --screenshot-at 0.5:" + shot.string());
    EXPECT_EQ(o.code, 3) << o.output;
    EXPECT_TRUE(fs::exists(shot)) << o.output;
  }
}

TEST_F(CommandLine, AWrongStartIsRefusedBeforeTheProfileIsTouched) {
  const std::string script = (profileDir / "typo.script").string();
  std::FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The misspelt key stands on the second line and is due at 40, long after the run's end at 1, so
  // it can be reported only if the whole script is checked before play begins.
  std::fprintf(f, "at 0.5 click StartGame\nat 40 keydown Spcae\n");
  std::fclose(f);
  // The test never creates this folder, so finding it after a run means the program did.
  const fs::path fresh = profileDir / "fresh";
  const std::string play = "play --headless --fast --until 1 --profile " + fresh.string() + " ";
  struct Case {
    std::string args;
    std::string reason;
  };
  const Case cases[] = {
      {play + "--script " + script, "typo.script:2: unknown key 'Spcae'"},
      {play + "--scene Nowhere", "no scene named 'Nowhere'"},
      {play + "--level 2", "--level chooses what the game scene plays: add --scene MainGame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = Overhill(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.output.find(c.reason), std::string::npos) << o.output;
    EXPECT_LT(o.output.size(), 200u) << "nothing started, one short line: " << o.output;
    EXPECT_FALSE(fs::exists(fresh)) << "no profile made, no service started";
  }
}

TEST_F(CommandLine, NotificationsListReportsADamagedFileAndLeavesItAsItIs) {
  const std::string p = profileDir.string();
  const fs::path file = profileDir / "notifications.json";
  // The first text breaks off inside a string and is not valid JSON. The second parses but holds a
  // number under "notifications", so a syntax check alone would let it through.
  for (const std::string& damaged : {std::string("{\"playerId\": \"ab"), std::string("{\"notifications\": 3}")}) {
    SCOPED_TRACE(damaged);
    std::FILE* f = std::fopen(file.string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(damaged.c_str(), f);
    std::fclose(f);
    const Outcome o = Overhill("notifications list --profile " + p);
    EXPECT_EQ(o.code, 1) << o.output;
    EXPECT_NE(o.output.find(file.string()), std::string::npos) << o.output;
    // A file that cannot be read must not be reported as an empty list.
    EXPECT_EQ(o.output.find("no notifications booked"), std::string::npos) << o.output;
    // fputs adds no newline, so an untouched file has exactly the length of the text.
    EXPECT_EQ(fs::file_size(file), damaged.size()) << "a look changes nothing";
    EXPECT_FALSE(fs::exists(profileDir / "notifications.json.unreadable"));
  }
}

TEST_F(CommandLine, AFolderGivenForAFileIsNamedAsSuch) {
  const std::string dir = profileDir.string();
  struct Case {
    std::string args;
    std::string reason;
  };
  // Both paths exist, so the message has to say that they are folders and not that something is
  // missing or malformed.
  const Case cases[] = {
      {"play --headless --until 1 --profile " + dir + "/p --settings " + dir,
       dir + " is a folder, not a settings file"},
      {"feed check " + dir + " --kind common", dir + " is a folder, not a feed file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = Overhill(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.output.find(c.reason), std::string::npos) << o.output;
  }
}

TEST_F(CommandLine, OptionsBeforeACommandApplyOrAreRefused) {
  const std::string p = profileDir.string();
  // One process stores the value with --profile after the command and another reads it with
  // --profile in front. Were the leading option ignored, the dump would come from a different
  // profile.
  ASSERT_EQ(Overhill("prefs set gift 5 --int --profile " + p).code, 0);
  const Outcome dump = Overhill("--profile " + p + " prefs dump");
  EXPECT_EQ(dump.code, 0) << dump.output;
  EXPECT_NE(dump.output.find("\"gift\""), std::string::npos) << "the leading --profile applies";

  struct Case {
    std::string args;
    std::string reason;
  };
  // The cases cover options put before the wrong command, unknown to it, lacking the option they
  // depend on, given twice, out of range or empty. Where the reason is only an option's name, the
  // wording is left open and the message just has to name it.
  const Case refused[] = {
      {"--seed 3 play --headless --until 1 --profile " + p,
       "--seed goes after the command: overhill play --seed"},
      {"--seed 3 prefs dump --profile " + p, "overhill prefs dump takes no --seed"},
      // Replays play on fresh stores in memory, on seeds 1 to N, each to its level's end.
      {"--profile " + p + " check levels", "overhill check levels reads no profile"},
      {"check levels --profile " + p, "--profile"},
      {"check levels --seed 3", "--seed"},
      {"check levels --until 5", "--until"},
      {"check levels --draws 3", "--draws requires --jitter"},
      {"check levels --park-after 8", "--park-after: goes with --policy park"},
      {"--profile " + p + " prefs dump --profile " + p + "/other", "--profile is given twice"},
      {"--headless play --until 1", "--headless goes after the command: overhill play"},
      {"play --headless --until -1", "--until"},
      {"play --headless --seed -3 --until 1", "--seed"},
      {"play --monkey 1 --until 1", "--monkey plays headless"},
      {"play --headless --monkey -1 --until 1", "--monkey: '-1' is not a number of 0 or more"},
      // An unset variable in a tester's script: not the player's own profile.
      {"play --headless --until 1 --profile ''", "--profile needs a folder"},
      {"prefs set totalCoins 5 --int --profile ''", "--profile needs a folder"},
      {"--profile '' prefs dump", "--profile needs a folder"},
      {"feed check assets/feeds/Driving.xml --kind category --package ''",
       "--package needs a package identifier"},
      {"play --headless --until 1 --scene Menu --vehicle 3 --profile " + p,
       "--vehicle chooses what the game scene plays"},
      {"prefs set '' 3 --int --profile " + p, "the key is empty"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.args);
    const Outcome o = Overhill(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.output.find(c.reason), std::string::npos) << o.output;
    EXPECT_LT(o.output.size(), 200u) << o.output;
  }
  // The last refused case tried to store a value under an empty key, which would appear in the
  // dump as a bare pair of quotes. The one value this test does store is the integer under "gift",
  // so it adds no such pair.
  EXPECT_EQ(Overhill("prefs dump --profile " + p).output.find("\"\""), std::string::npos)
      << "the refused nameless value is not stored";
}

}  // namespace
}  // namespace overhill::test
