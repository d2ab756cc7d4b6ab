// Where a level asks for the brake or the lean, its shipped solutions survive and the same runs
// fail once the player eases off where the solution brakes, or never leans. Level 5 asks both
// of every vehicle, levels 6 and 12 to 20 the brake, level 11 the brake of the faster two (the
// starter meets its pendulum by easing off: a brake shifted by a tenth of a second spread its
// arrival wider than the pendulum's window), and levels 17 and 20 the top vehicle's lean over
// their hills; the table holds every case the levels up to 8 and 10 to 20 ask today,
// so none quietly goes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/LevelReplay.h"
#include "app/Script.h"
#include "support/FileText.h"

namespace overhill::test {
namespace {

// The script without the lines that hold any of the named controls. Dropping the brake keeps
// the throttle's release around it, so the car coasts there instead: easing off, not braking.
std::string Without(const std::string& script, std::initializer_list<const char*> controls) {
  std::istringstream in(script);
  std::string out, line;
  while (std::getline(in, line)) {
    bool drop = false;
    for (const char* c : controls)
      if (line.find(std::string(" ") + c) != std::string::npos && line[0] != '#') drop = true;
    if (!drop) out += line + "\n";
  }
  return out;
}

bool Survives(int level, int vehicle, const std::string& script, unsigned seed) {
  CommonOptions common;
  ReplayRequest request{level, vehicle, seed, Script::Parse(script, "level skill")};
  return ReplayLevel(common, request).outcome.survived();
}

enum class Removed { brake, lean };

TEST(LevelSkill, SolutionsFailWithoutTheBrakeOrTheLeanTheLevelAsksFor) {
  struct Case { int level, vehicle; Removed removed; };
  const Case cases[] = {
      {3, 6, Removed::brake}, {3, 12, Removed::brake}, {4, 12, Removed::brake},
      {5, 0, Removed::brake}, {5, 0, Removed::lean},  {5, 6, Removed::brake},
      {5, 6, Removed::lean},  {5, 12, Removed::brake}, {5, 12, Removed::lean},
      {6, 0, Removed::brake}, {6, 6, Removed::brake}, {6, 12, Removed::brake},
      {7, 6, Removed::brake}, {7, 12, Removed::brake},
      {8, 0, Removed::brake}, {8, 6, Removed::brake}, {8, 12, Removed::brake},
      {10, 6, Removed::brake},
      {11, 6, Removed::brake}, {11, 12, Removed::brake},
      {12, 0, Removed::brake}, {12, 6, Removed::brake}, {12, 12, Removed::brake},
      {13, 0, Removed::brake}, {13, 6, Removed::brake}, {13, 12, Removed::brake},
      {14, 0, Removed::brake}, {14, 6, Removed::brake}, {14, 12, Removed::brake},
      {15, 0, Removed::brake}, {15, 6, Removed::brake}, {15, 12, Removed::brake},
      {16, 0, Removed::brake}, {16, 6, Removed::brake}, {16, 12, Removed::brake},
      {17, 0, Removed::brake}, {17, 6, Removed::brake}, {17, 12, Removed::brake},
      {17, 12, Removed::lean},
      {18, 0, Removed::brake}, {18, 6, Removed::brake}, {18, 12, Removed::brake},
      {19, 0, Removed::brake}, {19, 6, Removed::brake}, {19, 12, Removed::brake},
      {20, 0, Removed::brake}, {20, 6, Removed::brake}, {20, 12, Removed::brake},
      {20, 12, Removed::lean},
  };
  for (const Case& c : cases) {
    const bool brake = c.removed == Removed::brake;
    SCOPED_TRACE("level " + std::to_string(c.level) + ", vehicle " + std::to_string(c.vehicle) +
                 (brake ? ", eased off instead of braking" : ", no lean"));
    const std::string solution = ReadFile(SolutionPath(c.level, c.vehicle));
    ASSERT_FALSE(solution.empty());
    const std::string without = brake ? Without(solution, {"Brake"})
                                      : Without(solution, {"LeanRight", "LeanLeft"});
    ASSERT_NE(without, solution) << "the solution has no such move";
    for (unsigned seed : {1u, 2u}) {
      EXPECT_TRUE(Survives(c.level, c.vehicle, solution, seed)) << "seed " << seed;
      EXPECT_FALSE(Survives(c.level, c.vehicle, without, seed)) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace overhill::test
