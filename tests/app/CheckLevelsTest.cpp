// The level designer's table: its flags, its rows and its exit codes, on the shipped levels.
#include <gtest/gtest.h>

#include <string>

#include "app/Commands.h"
#include "platform/engine/Log.h"

namespace overhill::test {
namespace {

struct CheckRun {
  int code = 0;
  std::string out;
};

CheckRun Check(CheckOptions o) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  CheckRun r;
  r.code = RunCheckLevels(o);
  r.out = testing::internal::GetCapturedStdout();
  r.out += testing::internal::GetCapturedStderr();
  Log::SetStderr(true);
  return r;
}

CheckOptions Options(int only, std::string policy, std::string vehicle = "", int seeds = 1) {
  CheckOptions o;
  o.onlyLevel = only;
  o.policy = std::move(policy);
  o.vehicle = std::move(vehicle);
  o.seeds = seeds;
  return o;
}

TEST(CheckLevels, OneRowPerLevelWithTheSurvivorsOfEveryVehicleAsked) {
  struct Case { CheckOptions options; int code; const char* header; const char* row; };
  const Case cases[] = {
      // The first level's solutions for the starter, a middle and the top vehicle, two seeds.
      {Options(1, "solution", "", 2), 0, "| 0 | 6 | 12 | survived |", "| 2/2 | 2/2 | 2/2 | 6/6 |"},
      // A car that stops on the second level goes down with the ground under it.
      {Options(2, "park", "3"), 0, "| 3 | survived |", "| 0/1 | 0/1 |"},
      // Full throttle on the fifth flies into the spikes over its first jump.
      {Options(5, "hold", "12"), 0, "| 12 | survived |", "| 0/1 | 0/1 |"},
      // A vehicle without solutions has none to replay: that fails the check.
      {Options(1, "solution", "3"), 1, "| 3 | survived |", "| no solution |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.policy + " " + c.options.vehicle);
    const CheckRun r = Check(c.options);
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_NE(r.out.find(c.header), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.row), std::string::npos) << r.out;
  }
}

TEST(CheckLevels, ALevelOrVehicleOutsideTheGameIsAnError) {
  struct Case { CheckOptions options; const char* says; };
  const Case cases[] = {{Options(21, "solution"), "the game has levels 1 to 20"},
                        {Options(1, "hold", "13"), "--vehicle takes 0 to 12 or all"},
                        {Options(1, "hold", "six"), "--vehicle takes 0 to 12 or all"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const CheckRun r = Check(c.options);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace overhill::test
