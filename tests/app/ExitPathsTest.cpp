// Every way the program gives up on bad input ends in exit 2 with its reason, and the exit
// itself is clean: each run is a child process that leaves through main's return path, so
// the sanitizers see its static teardown too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Program.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

namespace fs = std::filesystem;

struct ChildRun {
  int code = -1;
  std::string stderrText;
};

// Runs the program in a child with these arguments and, when given, another assets folder.
ChildRun RunChild(std::vector<std::string> args, const fs::path& dir, const std::string& assets) {
  const fs::path errFile = dir / "stderr.txt";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int out = open("/dev/null", O_WRONLY);
    dup2(err, 2);
    dup2(out, 1);
    if (!assets.empty()) setenv("OVERHILL_ASSETS", assets.c_str(), 1);
    args.insert(args.begin(), "overhill");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::exit(RunProgram(static_cast<int>(args.size()), argv.data()));
  }
  ChildRun run;
  int status = 0;
  waitpid(child, &status, 0);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  run.stderrText = ss.str();
  return run;
}

// A copy of the assets (links to the real files) with one file written over.
fs::path AssetsWith(const fs::path& root, const fs::path& relative, const std::string& text) {
  const fs::path real = OVERHILL_ASSETS_DIR;
  const fs::path copy = root / "assets";
  for (const auto& entry : fs::recursive_directory_iterator(real)) {
    const fs::path rel = fs::relative(entry.path(), real);
    if (entry.is_directory())
      fs::create_directories(copy / rel);
    else if (rel != relative)
      fs::create_symlink(entry.path(), copy / rel);
  }
  std::ofstream(copy / relative) << text;
  return copy;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The racer's template with its body's mass written as a text.
std::string RacerWithATextMass() {
  std::string text = ReadFile(fs::path(OVERHILL_ASSETS_DIR) / "vehicles/racer.json");
  const std::size_t at = text.find("\"mass\": ");
  const std::size_t end = text.find_first_of(",\n}", at);
  return text.replace(at, end - at, "\"mass\": \"heavy\"");
}

using ExitPaths = TestWorld;

TEST_F(ExitPaths, EachErrorExitsTwoWithItsReasonAndACleanTeardown) {
  const fs::path badScript = profileDir / "bad.script";
  std::ofstream(badScript) << "at 1 dance wildly\n";
  const fs::path badSettings = profileDir / "bad.json";
  std::ofstream(badSettings) << R"({"net": {"maxBodyBytes": -1}})";
  const std::string profile = (profileDir / "profile").string();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    fs::path brokenFile;  // written over in a copy of the assets, when not empty
    std::string brokenText;
    std::string says;
  };
  const std::vector<std::string> level1 = {"play", "--headless", "--fast", "--profile", profile,
                                           "--scene", "MainGame", "--level", "1", "--until", "5"};
  const Case cases[] = {
      {"a bad script, before anything starts",
       {"play", "--headless", "--fast", "--profile", profile, "--script", badScript.string()},
       {}, "", "bad.script"},
      {"a setting out of its range",
       {"play", "--headless", "--profile", profile, "--settings", badSettings.string()},
       {}, "", "net.maxBodyBytes"},
      {"an unknown scene",
       {"play", "--headless", "--profile", profile, "--scene", "Nowhere"},
       {}, "", "Nowhere"},
      {"a level solution that does not parse",
       {"check", "levels"},
       "levels/solutions/level01-v0.script", "at one click\n", "level01-v0.script"},
      {"a broken vehicle the session spawns in its timed sequence",
       level1, "vehicles/racer.json", RacerWithATextMass(), "field 'mass'"},
      {"an empty build list file",
       {"play", "--headless", "--profile", profile}, "scenes/build.json", "",
       "scenes/build.json: the file is empty"},
      {"a build list with no scenes",
       {"play", "--headless", "--profile", profile}, "scenes/build.json",
       R"({"version": 1, "scenes": []})", "the \"scenes\" list is empty"},
  };
  // The tutorial is seen, so the level begins (and spawns the vehicle) at once.
  ASSERT_EQ(RunChild({"prefs", "set", "helpShowed", "1", "--int", "--profile", profile},
                     profileDir, "").code, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = profileDir / std::to_string(&c - cases);
    fs::create_directories(dir);
    const std::string assets =
        c.brokenFile.empty() ? "" : AssetsWith(dir, c.brokenFile, c.brokenText).string();
    const ChildRun run = RunChild(c.args, dir, assets);
    EXPECT_EQ(run.code, 2) << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.says), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("Sanitizer"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("runtime error"), std::string::npos) << run.stderrText;
  }
}

}  // namespace
}  // namespace overhill::test
