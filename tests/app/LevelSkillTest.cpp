// Level 5 is where the game starts asking for the brake and the lean: its shipped solutions
// survive, and the same runs fail once the player eases off where the solution brakes, or
// never leans.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/LevelReplay.h"
#include "app/Script.h"

namespace overhill::test {
namespace {

constexpr int kLevel = 5;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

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

bool Survives(int vehicle, const std::string& script, unsigned seed) {
  CommonOptions common;
  ReplayRequest request{kLevel, vehicle, seed, Script::Parse(script, "level skill")};
  return ReplayLevel(common, request).outcome.survived();
}

TEST(LevelSkill, TheFifthLevelNeedsTheBrakeAndTheLean) {
  struct Case { int vehicle; bool needsLean; };
  // The top vehicle leans hard enough to take the launch without; it still needs the brake.
  const Case cases[] = {{0, true}, {6, true}, {12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("vehicle " + std::to_string(c.vehicle));
    const std::string solution = ReadFile(SolutionPath(kLevel, c.vehicle));
    ASSERT_FALSE(solution.empty());
    for (unsigned seed : {1u, 2u}) {
      EXPECT_TRUE(Survives(c.vehicle, solution, seed)) << "seed " << seed;
      EXPECT_FALSE(Survives(c.vehicle, Without(solution, {"Brake"}), seed))
          << "eased off instead of braking, seed " << seed;
      if (c.needsLean) {
        EXPECT_FALSE(Survives(c.vehicle, Without(solution, {"LeanRight", "LeanLeft"}), seed))
            << "no lean, seed " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace overhill::test
