#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/LevelReplay.h"
#include "app/ScriptJitter.h"
#include "level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/UpgradeHandler.h"

namespace overhill {
namespace {

// The vehicles every level ships a solution for: the starter, a middle one and the top one.
const std::vector<int> kSolvedVehicles = {0, 6, 12};
// Difficulty is judged on the levels after the first few, where the game stops teaching.
constexpr int kJudgedFromLevel = 5;

struct Plan {
  std::vector<int> vehicles;
  int seeds = 1;
  std::string policy;
  float parkAfter = 3;
  int jitter = 0;
  int draws = 1;
  bool each = false;
  std::FILE* trace = nullptr;
};

// Every sixth frame (a tenth of a second) of the run: where the player's car is and how it moves.
void TraceFrame(std::FILE* out, int vehicle, int seed, int draw) {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !gm->_mainCar || Time::time < GameManager::kIntroSeconds) return;
  if (Time::frameCount % 6 != 0) return;
  Rigidbody2D* body = gm->_mainCar->GetComponent<Rigidbody2D>();
  if (!body) return;
  const Vector2 p = body->position(), v = body->velocity();
  std::fprintf(out, "%d,%d,%d,%.2f,%.3f,%.3f,%.3f,%.3f,%.1f\n", vehicle, seed, draw,
               Time::time - GameManager::kIntroSeconds, p.x, p.y, v.x, v.y, body->rotation());
}

// The vehicles asked for: one index or all of them. Solutions are replayed with their own
// vehicles, so for them "all" (and no flag) means every vehicle that has solutions; the other
// policies drive the starter when no vehicle is named. Empty when the flag is not understood.
std::vector<int> VehiclesAsked(const CheckOptions& o) {
  const bool solutions = o.policy == "solution";
  if (o.vehicle.empty() || (solutions && o.vehicle == "all"))
    return solutions ? kSolvedVehicles : std::vector<int>{0};
  std::vector<int> out;
  if (o.vehicle == "all") {
    for (int v = 0; v < UpgradeHandler::kMaxCars; ++v) out.push_back(v);
    return out;
  }
  try {
    std::size_t used = 0;
    const int v = std::stoi(o.vehicle, &used);
    if (used == o.vehicle.size() && v >= 0 && v < UpgradeHandler::kMaxCars) out.push_back(v);
  } catch (const std::exception&) {
  }
  return out;
}

// The inputs of a policy, as a script: the run begins at the log line "Unfreeze".
std::string PolicyScript(const std::string& policy, float parkAfter, int duration) {
  std::string s = "on \"Unfreeze\" down Accelerate\n";
  if (policy == "park") {
    char after[32];
    std::snprintf(after, sizeof after, "%g", parkAfter);
    s += "on \"Unfreeze\" after " + std::string(after) + " up Accelerate\n";
  }
  s += "on \"Unfreeze\" after " + std::to_string(duration + 3) + " quit\n";
  return s;
}

bool ScriptFor(const Plan& plan, int level, int vehicle, int duration, Script& out) {
  if (plan.policy != "solution") {
    out = Script::Parse(PolicyScript(plan.policy, plan.parkAfter, duration), plan.policy);
    return true;
  }
  const std::string path = SolutionPath(level, vehicle);
  if (!std::filesystem::exists(path)) return false;
  out = Script::Load(path);
  return true;
}

struct Row {
  std::string mode;
  int duration = 0;
  std::vector<int> survived;  // per vehicle of the plan
  std::vector<int> runs;
};

Row CheckLevel(const CommonOptions& common, const Plan& plan, int level, int duration) {
  Row row;
  row.duration = duration;
  for (int vehicle : plan.vehicles) {
    int survived = 0, runs = 0;
    Script script;
    if (ScriptFor(plan, level, vehicle, duration, script)) {
      for (int seed = 1; seed <= plan.seeds; ++seed) {
        for (int draw = 1; draw <= plan.draws; ++draw) {
          // Each seed and draw has shifts of its own; the same ones on every run of the check.
          const auto id = (static_cast<std::uint64_t>(seed) << 32) | static_cast<unsigned>(draw);
          ReplayRequest request{level, vehicle, static_cast<unsigned>(seed),
                                ShiftKeyChanges(script, plan.jitter, id)};
          std::function<void()> traced;
          if (plan.trace) traced = [&] { TraceFrame(plan.trace, vehicle, seed, draw); };
          const LevelReplay r = ReplayLevel(common, request, traced);
          row.mode = r.mode;
          ++runs;
          if (r.outcome.survived()) ++survived;
          if (plan.each)
            std::printf("level %d, vehicle %d, seed %d, draw %d: %s at %.2f s%s\n", level,
                        vehicle, seed, draw, r.outcome.EndingName(), r.outcome.seconds,
                        r.outcome.offGround ? " (off the ground too long)" : "");
        }
      }
    }
    row.survived.push_back(survived);
    row.runs.push_back(runs);
  }
  return row;
}

void PrintHeader(const Plan& plan) {
  std::printf("| level | mode | duration (s) |");
  for (int v : plan.vehicles) std::printf(" %d |", v);
  std::printf(" survived |\n|---|---|---|");
  for (std::size_t i = 0; i < plan.vehicles.size(); ++i) std::printf("---|");
  std::printf("---|\n");
}

void PrintRow(int level, const Row& row) {
  int survived = 0, runs = 0;
  std::printf("| %d | %s | %d |", level, row.mode.c_str(), row.duration);
  for (std::size_t i = 0; i < row.runs.size(); ++i) {
    if (row.runs[i] == 0) std::printf(" no solution |");
    else std::printf(" %d/%d |", row.survived[i], row.runs[i]);
    survived += row.survived[i];
    runs += row.runs[i];
  }
  std::printf(" %d/%d |\n", survived, runs);
  std::fflush(stdout);
}

// Per vehicle: the levels from the judged one on where every run survived, out of those run.
void PrintJudged(const Plan& plan, const std::vector<std::pair<int, Row>>& rows) {
  std::printf("levels survived from level %d on, by vehicle:", kJudgedFromLevel);
  for (std::size_t i = 0; i < plan.vehicles.size(); ++i) {
    int kept = 0, judged = 0;
    for (const auto& [level, row] : rows) {
      if (level < kJudgedFromLevel || row.runs[i] == 0) continue;
      ++judged;
      if (row.survived[i] == row.runs[i]) ++kept;
    }
    std::printf(" %d: %d/%d%s", plan.vehicles[i], kept, judged,
                i + 1 < plan.vehicles.size() ? "," : "\n");
  }
}

}  // namespace

int RunCheckLevels(const CheckOptions& options) {
  try {
    Log::SetStderr(false);
    Plan plan;
    plan.policy = options.policy;
    plan.parkAfter = options.parkAfter;
    plan.seeds = options.seeds;
    plan.jitter = options.jitter;
    plan.draws = options.jitter > 0 ? options.draws : 1;
    plan.each = options.each;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
    if (!options.traceFile.empty()) {
      trace.reset(std::fopen(options.traceFile.c_str(), "w"));
      if (!trace) {
        std::fprintf(stderr, "check levels: cannot write the trace to %s\n",
                     options.traceFile.c_str());
        return 2;
      }
      std::fprintf(trace.get(), "vehicle,seed,draw,t,x,y,vx,vy,angle\n");
      plan.trace = trace.get();
    }
    // One log for the whole check: each replay adds its own lines to it.
    if (!options.common.logFile.empty()) {
      if (!Log::OpenFile(options.common.logFile)) {
        std::fprintf(stderr, "check levels: cannot write the log file %s\n",
                     options.common.logFile.c_str());
        return 2;
      }
      Log::OpenFile("");
    }
    plan.vehicles = VehiclesAsked(options);
    if (plan.vehicles.empty()) {
      std::fprintf(stderr, "check levels: --vehicle takes 0 to %d or all, not '%s'\n",
                   UpgradeHandler::kMaxCars - 1, options.vehicle.c_str());
      return 2;
    }
    const std::vector<int> durations = LevelDurations(options.common);
    const int count = static_cast<int>(durations.size());
    if (count == 0) {
      std::fprintf(stderr, "check levels: the game scene holds no levels\n");
      return 1;
    }
    if (options.onlyLevel && (*options.onlyLevel < 1 || *options.onlyLevel > count)) {
      std::fprintf(stderr, "check levels: --only %d: the game has levels 1 to %d\n",
                   *options.onlyLevel, count);
      return 2;
    }
    int failures = 0;
    std::vector<std::pair<int, Row>> rows;
    PrintHeader(plan);
    for (int level = 1; level <= count; ++level) {
      if (options.onlyLevel && *options.onlyLevel != level) continue;
      Row row = CheckLevel(options.common, plan, level, durations[level - 1]);
      PrintRow(level, row);
      for (std::size_t i = 0; i < row.runs.size(); ++i)
        failures += row.runs[i] == 0 ? 1 : row.runs[i] - row.survived[i];
      rows.emplace_back(level, std::move(row));
    }
    if (plan.policy != "solution") {
      PrintJudged(plan, rows);
      return 0;
    }
    if (failures) std::printf("%d solution run(s) failed\n", failures);
    return failures ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "check levels: %s\n", e.what());
    return 2;
  }
}

}  // namespace overhill
