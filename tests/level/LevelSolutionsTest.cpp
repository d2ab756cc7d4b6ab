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
  LevelOutcome Replay(int level, int vehicle, const std::string& scriptText, unsigned seed = 1) {
    LoadGame(level, vehicle, true, seed);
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
  static std::string Solution(int level, int vehicle) {
    char name[64];
    std::snprintf(name, sizeof name, "levels/solutions/level%02d-v%d.script", level + 1, vehicle);
    return SceneLoader::AssetPath(name);
  }
  static int LevelCount() {
    const Json scene = SceneLoader::ReadFile("scenes/MainGame.json");
    for (const Json& o : scene["objects"])
      if (o.value("name", "") == "LevelSetup")
        return static_cast<int>(o["components"][0]["allLevels"].size());
    return 0;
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

// Each level's solutions for the starter, a middle and the top vehicle, each on a seed of its
// own besides the check's: rollers pick their direction at random, and a solution must not
// hang on one draw.
TEST_F(LevelSolutions, EveryLevelIsSurvivedWithEachOfItsSolutionsWhateverTheRollersDraw) {
#ifdef __EMSCRIPTEN__
  // The solutions are timed on the desktop's physics; WebAssembly's floating point (no fused
  // multiply-adds, its own sine and cosine) drifts from it in the last bits, and a replayed
  // script meets the obstacles a few centimetres off. A player in the browser plays live.
  GTEST_SKIP() << "solution scripts replay the desktop's physics bit for bit";
#endif
  const int levels = LevelCount();
  ASSERT_GE(levels, 20);
  unsigned seed = 1;
  for (int level = 0; level < levels; ++level) {
    for (int vehicle : {0, 6, 12}) {
      seed = seed * 7 + 3;
      SCOPED_TRACE("level " + std::to_string(level + 1) + " vehicle " + std::to_string(vehicle) +
                   " seed " + std::to_string(seed));
      const std::string script = ReadText(Solution(level, vehicle));
      ASSERT_FALSE(script.empty());
      EXPECT_TRUE(Replay(level, vehicle, script, seed).survived());
      TearDown();
      SetUp();
    }
  }
}

// A car that stops after the first level goes down with the ground under it, or is hit.
TEST_F(LevelSolutions, ParkingFailsEveryLevelButTheFirst) {
  const int levels = LevelCount();
  for (int level = 1; level < levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    LevelOutcome outcome = Replay(level, level % 13,
                                  "on \"Unfreeze\" down Accelerate\n"
                                  "on \"Unfreeze\" after 3 up Accelerate\nat 90 quit\n");
    EXPECT_EQ(outcome.ending, LevelOutcome::Ending::Fail);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace overhill::test
