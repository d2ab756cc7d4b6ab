// A continue restarts the level from its start with the seconds that were left. The ground
// around the start must still give way under a car that waits there before those seconds run
// out, and a run that drives the level as its solution does must still win.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "app/LevelReplay.h"
#include "app/Script.h"
#include "level/GameManager.h"
#include "level/Timer.h"
#include "platform/engine/Engine.h"
#include "support/FileText.h"

namespace overhill::test {
namespace {

// The level replayed as a continue with secondsLeft on the clock: on its first frame the
// failed attempt's clock is set to those seconds and the session continues, as the continue
// offer's video does; the script then plays the continued run.
LevelReplay Continued(int level, int vehicle, int secondsLeft, const std::string& script) {
  CommonOptions common;
  ReplayRequest request{level, vehicle, 1, Script::Parse(script, "continued run")};
  bool continued = false;
  return ReplayLevel(common, request, [&] {
    if (continued) return;
    continued = true;
    Timer* timer = FindObjectOfType<Timer>();
    ASSERT_NE(timer, nullptr);
    timer->_newTime = std::chrono::seconds(secondsLeft);
    GameManager::Instance->Contiue();
  });
}

TEST(ContinuedRun, ACarThatWaitsAtTheStartFallsBeforeTheClockRunsOut) {
  // Doing nothing at all, or driving off for 3 s and then nothing.
  const std::string nothing = "on \"Unfreeze\" after 40 quit\n";
  const std::string park =
      "on \"Unfreeze\" down Accelerate\non \"Unfreeze\" after 3 up Accelerate\n"
      "on \"Unfreeze\" after 40 quit\n";
  struct Case { int level, vehicle, secondsLeft; bool drivesOff; };
  const Case cases[] = {
      {2, 0, 8, false},  {2, 12, 8, false}, {2, 0, 20, false}, {2, 0, 20, true},
      {2, 12, 20, true}, {3, 6, 8, false},  {3, 0, 20, true},  {4, 6, 12, false}, {4, 6, 20, true},
      {12, 0, 8, false}, {20, 12, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", vehicle " + std::to_string(c.vehicle) +
                 ", " + std::to_string(c.secondsLeft) + " s left" +
                 (c.drivesOff ? ", parked after 3 s" : ", never moving"));
    const LevelReplay run = Continued(c.level, c.vehicle, c.secondsLeft, c.drivesOff ? park : nothing);
    EXPECT_EQ(run.outcome.ending, LevelOutcome::Ending::Fail)
        << run.outcome.EndingName() << " at " << run.outcome.seconds << " s";
  }
}

TEST(ContinuedRun, DrivingTheLevelStillWins) {
  struct Case { int level, vehicle, secondsLeft; };
  const Case cases[] = {{2, 0, 8}, {2, 0, 20}, {3, 0, 8}, {4, 12, 20}, {12, 6, 20}, {20, 0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", vehicle " + std::to_string(c.vehicle) +
                 ", " + std::to_string(c.secondsLeft) + " s left");
    const std::string solution = ReadFile(SolutionPath(c.level, c.vehicle));
    ASSERT_FALSE(solution.empty());
    const LevelReplay run = Continued(c.level, c.vehicle, c.secondsLeft, solution);
    EXPECT_TRUE(run.outcome.survived())
        << run.outcome.EndingName() << " at " << run.outcome.seconds << " s";
    if (run.outcome.ending == LevelOutcome::Ending::Timer) {
      EXPECT_NEAR(run.outcome.seconds, c.secondsLeft - 0.5, 0.05) << "the continue's clock";
    }
  }
}

}  // namespace
}  // namespace overhill::test
