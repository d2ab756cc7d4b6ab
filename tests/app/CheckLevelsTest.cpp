// The level designer's table: its flags, its rows and its exit codes, on the shipped levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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

CheckOptions Traced(CheckOptions o, std::string file) {
  o.traceFile = std::move(file);
  return o;
}

CheckOptions Logged(CheckOptions o, std::string file) {
  o.common.logFile = std::move(file);
  return o;
}

CheckOptions Each(CheckOptions o) {
  o.each = true;
  return o;
}

CheckOptions ParkedAfter(CheckOptions o, float seconds) {
  o.parkAfter = seconds;
  return o;
}

CheckOptions Jittered(CheckOptions o, int steps, int draws) {
  o.jitter = steps;
  o.draws = draws;
  return o;
}

TEST(CheckLevels, OneRowPerLevelWithTheSurvivorsOfEveryVehicleAsked) {
  struct Case { CheckOptions options; int code; const char* header; const char* row; };
  const Case cases[] = {
      // The first level's solutions for the starter, a middle and the top vehicle, two seeds.
      {Options(1, "solution", "", 2), 0, "| 0 | 6 | 12 | survived |", "| 2/2 | 2/2 | 2/2 | 6/6 |"},
      // A car that stops on the second level goes down with the ground under it.
      {Options(2, "park", "3"), 0, "| 3 | survived |", "| 0/1 | 0/1 |"},
      // Eight seconds of throttle take the starter past the falling planks to the flat after
      // the ninth level's first hills, where it once waited out the clock: the ground there
      // gives way under it.
      {ParkedAfter(Options(9, "park", "0"), 8), 0, "| 0 | survived |", "| 0/1 | 0/1 |"},
      // Full throttle on the fifth flies off its ledge into the spiked block hanging past it.
      {Options(5, "hold", "12"), 0, "| 12 | survived |", "| 0/1 | 0/1 |"},
      // A vehicle without solutions has none to replay: that fails the check.
      {Options(1, "solution", "3"), 1, "| 3 | survived |", "| no solution |"},
      // Shifted timing: each seed replayed once per draw.
      {Jittered(Options(1, "solution", "0", 2), 2, 3), 0, "| 0 | survived |", "| 6/6 | 6/6 |"},
      // With --each, a line per run says how it ended.
      {Each(Options(2, "park", "3", 2)), 0, "level 2, vehicle 3, seed 2, draw 1: fail at",
       "| 0/2 | 0/2 |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.policy + " " + c.options.vehicle);
    const CheckRun r = Check(c.options);
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_NE(r.out.find(c.header), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.row), std::string::npos) << r.out;
  }
}

TEST(CheckLevels, TheTraceFollowsThePlayersCarThroughEveryRun) {
  const std::string path = testing::TempDir() + "check_levels_trace.csv";
  CheckOptions o = Options(1, "hold", "0", 2);
  o.traceFile = path;
  ASSERT_EQ(Check(o).code, 0);
  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "vehicle,seed,draw,t,x,y,vx,vy,angle");
  int rows = 0, seedTwo = 0;
  double lastX = -1e9;
  while (std::getline(in, line)) {
    ++rows;
    double t = 0, x = 0;
    int vehicle = 0, seed = 0, draw = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%d,%lf,%lf", &vehicle, &seed, &draw, &t, &x), 5)
        << line;
    if (seed == 2) ++seedTwo;
    if (seed == 1 && t > 1) {
      EXPECT_GE(x, lastX - 0.5) << "full throttle goes forward: " << line;
    }
    if (seed == 1) lastX = x;
  }
  // Some twenty seconds to the finish line, ten rows a second, for each of the two seeds.
  EXPECT_GT(rows, 400);
  EXPECT_GT(seedTwo, 200);
  std::remove(path.c_str());
}

TEST(CheckLevels, TheLogHoldsEveryReplayEachUnderItsOwnHeading) {
  const std::string path = testing::TempDir() + "check_levels.log";
  std::ofstream(path) << "a log of an earlier check\n";
  ASSERT_EQ(Check(Logged(Options(1, "hold", "0", 2), path)).code, 0);
  std::ifstream in(path);
  std::string line, headings;
  int unfrozen = 0;
  while (std::getline(in, line)) {
    EXPECT_EQ(line.find("an earlier check"), std::string::npos) << "a check starts the file afresh";
    if (const auto at = line.find("replay of level"); at != std::string::npos)
      headings += line.substr(at) + "\n";
    if (line.find("Unfreeze") != std::string::npos) ++unfrozen;
  }
  // The first replay reads the levels' durations; each seed's run follows under its heading.
  EXPECT_EQ(headings, "replay of level 1 with vehicle 0 on seed 1\n"
                      "replay of level 1 with vehicle 0 on seed 1\n"
                      "replay of level 1 with vehicle 0 on seed 2\n");
  EXPECT_EQ(unfrozen, 2) << "both runs' lines are kept, not the last one's alone";
  std::remove(path.c_str());
}

TEST(CheckLevels, ALevelOrVehicleOutsideTheGameIsAnError) {
  struct Case { CheckOptions options; const char* says; };
  const Case cases[] = {{Options(21, "solution"), "the game has levels 1 to 20"},
                        {Options(1, "hold", "13"), "--vehicle takes 0 to 12 or all"},
                        {Options(1, "hold", "six"), "--vehicle takes 0 to 12 or all"},
                        {Traced(Options(1, "hold", "0"), "/no/such/dir/t.csv"),
                         "cannot write the trace to /no/such/dir/t.csv"},
                        {Logged(Options(1, "hold", "0"), "/no/such/dir/c.log"),
                         "cannot write the log file /no/such/dir/c.log"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const CheckRun r = Check(c.options);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace overhill::test
