// Shifted key changes: whole fixed steps within the bound, a foot's change from throttle to brake
// moving as one, the quit staying put, and the same draw giving the same shifts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/ScriptJitter.h"

namespace overhill::test {
namespace {

const char* kRun =
    "on \"Unfreeze\" down Accelerate\n"
    "on \"Unfreeze\" after 4 up Accelerate\n"
    "on \"Unfreeze\" after 4 down Brake\n"
    "on \"Unfreeze\" after 5 up Brake\n"
    "on \"Unfreeze\" after 5 down Accelerate\n"
    "at 7.5 click PauseGame\n"
    "on \"Unfreeze\" after 48 quit\n";

double Due(const ScriptLine& line) { return line.at ? *line.at : line.after; }

TEST(ScriptJitter, KeyChangesMoveByWholeStepsWithinTheBoundAndTogether) {
  const Script run = Script::Parse(kRun, "run");
  for (int maxSteps : {0, 1, 2, 5}) {
    std::set<long> shiftsSeen;
    for (std::uint64_t draw = 1; draw <= 40; ++draw) {
      SCOPED_TRACE("up to " + std::to_string(maxSteps) + " steps, draw " + std::to_string(draw));
      const Script shifted = ShiftKeyChanges(run, maxSteps, draw);
      ASSERT_EQ(shifted.lines().size(), run.lines().size());
      for (std::size_t i = 0; i < run.lines().size(); ++i) {
        const double steps = (Due(shifted.lines()[i]) - Due(run.lines()[i])) / 0.02;
        EXPECT_NEAR(steps, std::round(steps), 1e-3);
        EXPECT_LE(std::abs(steps), maxSteps + 1e-3);
        if (i > 0) shiftsSeen.insert(std::lround(steps));
      }
      EXPECT_GE(Due(shifted.lines()[0]), 0.0) << "no key goes down before the run starts";
      // The throttle's release and the brake's press are one move of the foot.
      EXPECT_EQ(Due(shifted.lines()[1]), Due(shifted.lines()[2]));
      EXPECT_EQ(Due(shifted.lines()[3]), Due(shifted.lines()[4]));
      EXPECT_EQ(Due(shifted.lines()[6]), 48.0) << "the quit is not a key change";
    }
    // Forty draws reach both ends of the range.
    EXPECT_EQ(shiftsSeen.size(), static_cast<std::size_t>(2 * maxSteps + 1));
  }
}

TEST(ScriptJitter, TheSameDrawGivesTheSameShifts) {
  const Script run = Script::Parse(kRun, "run");
  const Script a = ShiftKeyChanges(run, 3, 7), b = ShiftKeyChanges(run, 3, 7);
  for (std::size_t i = 0; i < run.lines().size(); ++i)
    EXPECT_EQ(Due(a.lines()[i]), Due(b.lines()[i]));
}

}  // namespace
}  // namespace overhill::test
