// The whole flow as a player meets it, in an X11 window of an Xvfb server: the game from a
// fresh profile through the welcome gift, the main menu, level selection, the garage, level 1
// played to the level-complete page (tests/flow/whole-flow.script), in real time with the
// window's own renderer. The window loop logs every frame's work (OVERHILL_FRAME_LOG); this
// reports the longest frame outside the frames that load a scene, the 99th percentile, and
// the longest frame of all (scene loads and the first run's switch to full screen included).
// It also holds the run's peak memory against the bare SDL program's window on the same
// server, at the size the game's window ends up at (the whole screen, once the first run has
// switched it to full screen), and shows it beside the bare window at the game's opening size
// (1280 x 720). One run of about a minute: the figures are the run's, not an average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/Figures.h"
#include "bench/support/Processes.h"

namespace {

using namespace overhill;

constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr double kHitchMs = 50;

struct FlowFigures {
  bool ran = false;
  std::string why;
  int frames = 0, loads = 0;
  double longestOutsideLoads = 0, p99 = 0, longestAny = 0, fullScreenFrame = 0;
  double longestPlain = 0;  // outside loads and the full-screen switch
  int overBudget = 0;  // frames outside loads over 16.7 ms
  int plainOverBudget = 0;  // the same, the full-screen switch left out
  double gameMiB = 0;
  double bareMiB = 0;  // the bare window at the game's opening size, 1280 x 720
  double bareFullMiB = 0;  // the bare window as large as the screen, the game's size at the end
  int screenWidth = 0, screenHeight = 0;  // that size, as the bare program found the screen
  double p50 = 0, p90 = 0;
  double presentShare = 0;  // of the frames' work outside loads, the part in the present
  double cpuMsPerFrame = 0;  // the process's processor time (every thread) per frame
  double screensP50 = 0, screensMax = 0;  // pixels filled a frame, in screens (outside loads)
  double loadBefore = 0, loadAfter = 0;  // the machine's one-minute load average
  // The slowest frames outside loads: their work, when they began, and the named stretches
  // of their work (the window loop's timers), slowest first.
  struct SlowFrame {
    double ms = 0, at = 0;
    std::string stretches;
  };
  std::vector<SlowFrame> slowest;
  // The frames after the one that asked for full screen: the window resized and cleared at its
  // new size, that cleared picture shown, the first picture drawn at the new size.
  std::vector<double> afterSwitchMs;
} flow;

constexpr std::size_t kAfterSwitchShown = 3;

constexpr std::size_t kSlowestShown = 3;

// "name=ms" stretches of at least a millisecond, as "name ms".
std::string NamedStretches(std::istringstream& fields) {
  std::string out, item;
  while (fields >> item) {
    const auto eq = item.find('=');
    if (eq == std::string::npos || std::atof(item.c_str() + eq + 1) < 1) continue;
    if (!out.empty()) out += ", ";
    out += item.substr(0, eq) + " " + item.substr(eq + 1);
  }
  return out;
}

double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

void RunFlow() {
  bench::XServer x;
  if (!x.ok()) {
    flow.why = "no Xvfb here";
    return;
  }
  const auto build = bench::BuildDir();
  // A folder of this run's own: two runs at once must not clear each other's log.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("overhill-flow-frame-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto log = dir / "frames.txt";
  const std::string script =
      (std::filesystem::path(OVERHILL_ASSETS_DIR) / ".." / "tests" / "flow" / "whole-flow.script")
          .string();
  const std::vector<std::pair<std::string, std::string>> env = {
      {"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", x.display()}, {"ALSOFT_DRIVERS", "null"},
      {"OVERHILL_FRAME_LOG", log.string()}};
  flow.loadBefore = LoadAverage();
  const bench::ProcessRun game =
      bench::RunProcess({(build / "overhill").string(), "play", "--seed", "1", "--profile",
                         (dir / "profile").string(), "--script", script},
                        env);
  flow.loadAfter = LoadAverage();
  const bench::ProcessRun bare = bench::RunProcess({(build / "bench/bare_sdl_window").string()}, env);
  // The game's window ends up full screen on its first run, so the window it is held against
  // is the bare one in the same state: as large as the same screen.
  const auto screenSize = dir / "screen.txt";
  const bench::ProcessRun bareFull = bench::RunProcess(
      {(build / "bench/bare_sdl_window").string(), "screen"}, env, screenSize);
  std::ifstream(screenSize) >> flow.screenWidth >> flow.screenHeight;
  if (!game.ok()) {
    flow.why = "the flow ended with exit " + std::to_string(game.exitCode);
    return;
  }
  // A baseline that did not run (not built, or no X server for it) would make any ratio.
  if (!bare.ok() || !bareFull.ok()) {
    flow.why = "the bare SDL window did not run (exit " +
               std::to_string(bare.ok() ? bareFull.exitCode : bare.exitCode) +
               "): build the bench folder whole";
    return;
  }
  std::ifstream in(log);
  std::vector<double> outside, screens;
  double work = 0, present = 0;
  std::string line;
  std::size_t sinceSwitch = kAfterSwitchShown;  // frames since the one that switched
  while (std::getline(in, line)) {
    // The work, whether it loaded a scene or switched full screen; then its parts.
    std::istringstream fields(line);
    double ms = 0;
    int loaded = 0, switched = 0;
    if (!(fields >> ms >> loaded >> switched)) continue;
    // The first frame draws the scene the program loaded just before it, with the GL's first
    // shaders compiled in its present: it is that scene's loading frame.
    if (flow.frames == 0) loaded = 1;
    double at = 0, eventsMs = 0, frameMs = 0, presentMs = 0, filled = 0;
    fields >> at >> eventsMs >> frameMs >> presentMs >> filled;
    ++flow.frames;
    if (sinceSwitch < kAfterSwitchShown) {
      flow.afterSwitchMs.push_back(ms);
      ++sinceSwitch;
    }
    if (switched) {
      flow.afterSwitchMs.clear();
      sinceSwitch = 0;
    }
    flow.longestAny = std::max(flow.longestAny, ms);
    if (switched) flow.fullScreenFrame = std::max(flow.fullScreenFrame, ms);
    if (loaded) {
      ++flow.loads;
      continue;
    }
    outside.push_back(ms);
    screens.push_back(filled);
    work += ms;
    present += presentMs;
    flow.longestOutsideLoads = std::max(flow.longestOutsideLoads, ms);
    if (!switched) flow.longestPlain = std::max(flow.longestPlain, ms);
    flow.overBudget += ms > kFrameBudgetMs;
    if (!switched) flow.plainOverBudget += ms > kFrameBudgetMs;
    flow.slowest.push_back({ms, at, NamedStretches(fields)});
    std::sort(flow.slowest.begin(), flow.slowest.end(),
              [](const FlowFigures::SlowFrame& a, const FlowFigures::SlowFrame& b) { return a.ms > b.ms; });
    if (flow.slowest.size() > kSlowestShown) flow.slowest.pop_back();
  }
  if (outside.empty()) {
    flow.why = "no frames logged";
    return;
  }
  std::sort(outside.begin(), outside.end());
  auto percentile = [&](std::size_t p) { return outside[std::min(outside.size() - 1, outside.size() * p / 100)]; };
  flow.p50 = percentile(50);
  flow.p90 = percentile(90);
  flow.p99 = percentile(99);
  std::sort(screens.begin(), screens.end());
  flow.screensP50 = screens[screens.size() / 2];
  flow.screensMax = screens.back();
  flow.presentShare = work > 0 ? present / work : 0;
  flow.cpuMsPerFrame = game.cpuMs / flow.frames;
  flow.gameMiB = static_cast<double>(game.maxRssKiB) / 1024;
  flow.bareMiB = static_cast<double>(bare.maxRssKiB) / 1024;
  flow.bareFullMiB = static_cast<double>(bareFull.maxRssKiB) / 1024;
  flow.ran = true;
  std::filesystem::remove_all(dir);
}

void BM_WholeFlowInAWindow(benchmark::State& state) {
  for (auto _ : state) RunFlow();
  if (!flow.ran) {
    state.SkipWithError(flow.why.c_str());
    return;
  }
  state.counters["frames"] = flow.frames;
  state.counters["longest_ms"] = flow.longestOutsideLoads;
  state.counters["p99_ms"] = flow.p99;
  state.counters["longest_any_ms"] = flow.longestAny;
}
BENCHMARK(BM_WholeFlowInAWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithFigures(argc, argv, [](const bench::Figures&) {
    if (!flow.ran) return;
    std::printf("whole flow in an X11 window: %d frames, %d of them loading a scene\n",
                flow.frames, flow.loads);
    std::printf("longest frame outside scene loads: %.1f ms = %.2f x the 16.7 ms budget (goal at most 1; %d frames over), 99th percentile %.1f ms\n",
                flow.longestOutsideLoads, flow.longestOutsideLoads / kFrameBudgetMs,
                flow.overBudget, flow.p99);
    std::printf("longest frame outside scene loads and the full-screen switch: %.1f ms (%d frames over 16.7 ms)\n",
                flow.longestPlain, flow.plainOverBudget);
    std::printf("frames outside scene loads: median %.1f ms, 90th percentile %.1f ms, %.0f%% of their work in the present (the software GL drawing them); %.1f ms of processor time a frame over all threads; load average %.1f before, %.1f after\n",
                flow.p50, flow.p90, flow.presentShare * 100, flow.cpuMsPerFrame, flow.loadBefore,
                flow.loadAfter);
    std::printf("pixels filled a frame outside scene loads: median %.2f screens, most %.2f\n",
                flow.screensP50, flow.screensMax);
    std::string after;
    for (double ms : flow.afterSwitchMs) {
      char one[32];
      std::snprintf(one, sizeof one, "%s%.1f", after.empty() ? "" : ", ", ms);
      after += one;
    }
    std::printf("longest frame of all: %.1f ms = %.2f x 50 ms (goal at most 1); the full-screen switch %.1f ms, the frames after it %s ms (the window resized and cleared, the cleared picture shown, the first picture at the new size)\n",
                flow.longestAny, flow.longestAny / kHitchMs, flow.fullScreenFrame, after.c_str());
    for (const FlowFigures::SlowFrame& f : flow.slowest)
      std::printf("  a slowest frame outside loads: %.1f ms at %.2f s (%s)\n", f.ms, f.at,
                  f.stretches.c_str());
    std::printf("peak memory in an X11 window: %.1f MiB = %.2f x a bare SDL window as large as the screen, the game's size once full screen (%d x %d: %.1f MiB; goal under 1.5 x)\n",
                flow.gameMiB, flow.gameMiB / flow.bareFullMiB, flow.screenWidth,
                flow.screenHeight, flow.bareFullMiB);
    std::printf("  beside it, the bare window at the game's opening size (1280 x 720): %.1f MiB, the game %.2f x that\n",
                flow.bareMiB, flow.gameMiB / flow.bareMiB);
  });
}
