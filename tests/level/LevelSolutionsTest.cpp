#include <gtest/gtest.h>

#include <cstdio>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "level/GameScene.h"
#include "level/LevelCheck.h"
#include "platform/widgets/PointerRouter.h"

namespace overhill::test {
namespace {

class LevelSolutions : public GameScene {
 protected:
  // Plays a level with a script of inputs, headless, until it is decided or the script quits.
  LevelOutcome Replay(int level, const std::string& scriptText, unsigned seed = 1) {
    LoadGame(level, 0, true, seed);
    LevelCheck check;
    ScriptTargets targets;
    targets.click = [](const std::string& n) { return PointerRouter::ClickByName(n); };
    targets.pointerDown = [](const std::string& n) { return PointerRouter::PointerDownByName(n); };
    targets.pointerUp = [](const std::string& n) { return PointerRouter::PointerUpByName(n); };
    ScriptRunner runner(Script::Parse(scriptText, "level " + std::to_string(level + 1)), targets);
    for (int frame = 0; frame < 60 * 90 && !check.decided() && !Application::quitRequested();
         ++frame) {
      runner.BeforeFrame();
      Step();
      check.AfterFrame();
    }
    return check.outcome();
  }
  static std::string Solution(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "levels/solutions/level%02d.script", level + 1);
    return SceneLoader::AssetPath(name);
  }
  static std::string ReadText(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
  }
};

// The check's seed, and others: rollers pick their direction at random, and a solution must
// not hang on one draw.
TEST_F(LevelSolutions, EveryLevelIsSurvivedWithItsSolutionWhateverTheRollersDraw) {
  for (unsigned seed : {1u, 12345u, 777u}) {
    for (int level = 0; level < 12; ++level) {
      SCOPED_TRACE("level " + std::to_string(level + 1) + " seed " + std::to_string(seed));
      const std::string script = ReadText(Solution(level));
      ASSERT_FALSE(script.empty());
      EXPECT_TRUE(Replay(level, script, seed).survived());
      TearDown();
      SetUp();
    }
  }
}

TEST_F(LevelSolutions, StandingStillFailsEveryLevelButTheFirst) {
  for (int level = 1; level < 12; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    LevelOutcome outcome = Replay(level, "at 80 quit\n");
    EXPECT_EQ(outcome.ending, LevelOutcome::Ending::Fail);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace overhill::test
