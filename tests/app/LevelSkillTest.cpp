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
  for (int vehicle : {0, 6, 12}) {
    SCOPED_TRACE("vehicle " + std::to_string(vehicle));
    const std::string solution = ReadFile(SolutionPath(kLevel, vehicle));
    ASSERT_FALSE(solution.empty());
    for (unsigned seed : {1u, 2u}) {
      EXPECT_TRUE(Survives(vehicle, solution, seed)) << "seed " << seed;
      EXPECT_FALSE(Survives(vehicle, Without(solution, {"Brake"}), seed))
          << "eased off instead of braking, seed " << seed;
      EXPECT_FALSE(Survives(vehicle, Without(solution, {"LeanRight", "LeanLeft"}), seed))
          << "no lean, seed " << seed;
    }
  }
}

}  // namespace
}  // namespace overhill::test
