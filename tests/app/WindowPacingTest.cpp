// A window whose renderer cannot wait for the display (SDL's software renderer, chosen or
// fallen back on where there is no GL) still draws 60 frames a second, not as many as the
// processor can: the game would burn a core and its sounds and timers would see frames of a
// millisecond. On SDL's dummy driver, which has no GL, both ways end on the software renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/ChildProcess.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class WindowPacingTest : public TestWorld {};

int CountLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

TEST_F(WindowPacingTest, ARendererWithoutVsyncIsHeldToSixtyFramesASecond) {
  const auto software = profileDir / "software.json";
  std::ofstream(software) << R"({"window": {"renderer": "software"}})";
  struct Case {
    const char* what;
    std::vector<std::string> settings;
  };
  const Case cases[] = {{"the default renderer, falling back on software", {}},
                        {"the software renderer chosen", {"--settings", software.string()}}};
  for (const Case& c : cases) {
    const auto frames = profileDir / "frames.txt";
    std::vector<std::string> args = {"play", "--seed", "1", "--profile", (profileDir / "p").string(),
                                     "--until", "1"};
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    setenv("OVERHILL_FRAME_LOG", frames.c_str(), 1);
    const ProgramRun game = RunProgram(args);
    unsetenv("OVERHILL_FRAME_LOG");
    EXPECT_EQ(game.exitCode, 0) << c.what << "\n" << game.err;
    // A second at 60 a second, with room for the first frames; a loop left running flat out
    // draws hundreds.
    const int drawn = CountLines(frames);
    EXPECT_GT(drawn, 0) << c.what;
    EXPECT_LE(drawn, 75) << c.what;
  }
}

}  // namespace
}  // namespace overhill::test
