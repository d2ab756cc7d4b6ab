// How quickly the game is up, how quickly a level is, and how much memory a whole session
// takes. All headless, with SDL's software renderer at 1920 x 1080:
//   - cold start to the first drawn main-menu frame (SDL up, settings, store, every component,
//     the start-up and menu scenes, the first frame drawn with its fonts and pictures), against
//     a bare SDL start that creates a software renderer and presents one frame;
//   - the load of "MainGame" from the garage's play button to the game scene's first frame;
//   - the peak resident memory of a whole scripted run (tests/flow/whole-flow.script: menu,
//     level 1 played to level complete) of the overhill program in a child process, so that
//     nothing else this program does is counted.
// Each start runs in this one process with a fresh profile and a fresh world, so the files it
// reads come warm from the system's cache: a start from a cold disk takes longer.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>

#include <httplib.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "app/Commands.h"
#include "app/FeedsServe.h"
#include "app/GameSession.h"
#include "bench/support/Figures.h"
#include "bench/support/Processes.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/store/PlayerPrefs.h"
#include "kit/AdManager.h"
#include "kit/LCMoreGames.h"
#include "progress/GameEnums.h"
#include "progress/UpgradeHandler.h"
#include "ui/UIHandlerBase.h"

namespace {

using namespace overhill;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kFrame = 1.f / 60;
constexpr int kMaxFrames = 600;  // ten seconds: far more than any of these takes

std::filesystem::path FreshProfile() {
  const auto dir = std::filesystem::temp_directory_path() / "overhill-startup-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

CommonOptions Options(const std::filesystem::path& profile) {
  CommonOptions o;
  o.profileDir = profile.string();
  o.seed = 1;
  return o;
}

// Draws one frame onto a 1920 x 1080 surface with the software renderer, as headless
// screenshots do.
void DrawOneFrame() {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  {
    Renderer renderer(software);
    renderer.DrawFrame();
    SDL_RenderPresent(software);
  }
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(surface);
}

void BM_BareSdlStart(benchmark::State& state) {
  for (auto _ : state) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) state.SkipWithError(SDL_GetError());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(software, 74, 144, 200, 255);
    SDL_RenderClear(software);
    SDL_RenderPresent(software);
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
    SDL_Quit();
  }
}
BENCHMARK(BM_BareSdlStart)->Unit(benchmark::kMillisecond)->UseRealTime();

bool MainMenuShown() {
  GameObject* page = GameObject::Find("MainMenu");
  return SceneManager::GetActiveScene().name == "Menu" && page && page->activeInHierarchy();
}

// Where a start's time goes, in milliseconds summed over the iterations.
struct StartPhases {
  double setUp = 0, scenes = 0, draw = 0;
};

double MillisecondsSince(std::chrono::steady_clock::time_point& mark) {
  const auto now = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
  mark = now;
  return ms;
}

void BM_ColdStartToMenuFrame(benchmark::State& state) {
  int frames = 0;
  StartPhases phases;
  for (auto _ : state) {
    state.PauseTiming();
    const auto profile = FreshProfile();
    state.ResumeTiming();
    auto mark = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) state.SkipWithError(SDL_GetError());
    SetUpProcess(Options(profile), true, std::string());  // the start-up scene, as `play` reads it
    // A returning player's start: the welcome gift, which waits for a tap, was had.
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    phases.setUp += MillisecondsSince(mark);
    LoadFirstScene("");
    for (frames = 0; frames < kMaxFrames && !MainMenuShown(); ++frames) Frame::Run(kFrame);
    phases.scenes += MillisecondsSince(mark);
    DrawOneFrame();
    phases.draw += MillisecondsSince(mark);
    state.PauseTiming();
    if (!MainMenuShown()) state.SkipWithError("the main menu never showed");
    TearDownProcess();
    SDL_Quit();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  const double n = static_cast<double>(state.iterations());
  state.counters["setup_ms"] = phases.setUp / n;
  state.counters["scenes_ms"] = phases.scenes / n;
  state.counters["draw_ms"] = phases.draw / n;
}
BENCHMARK(BM_ColdStartToMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the garage's play button to the first frame of the game scene (its objects awake, the
// level set up, the vehicle built). The menu is set up untimed, opening on the garage.
void BM_LoadMainGameFromGarage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const auto profile = FreshProfile();
    SetUpProcess(Options(profile), true);
    PlayerPrefs::SetInt(GameEnums::helpShowed, 1);  // a returning player: no tutorial
    UIHandlerBase::StartPageIndex = 5;              // the garage
    LoadFirstScene("Menu");
    for (int i = 0; i < 180; ++i) Frame::Run(kFrame);  // the garage fades in
    UpgradeHandler* garage = UpgradeHandler::Instance.get();
    if (!garage) state.SkipWithError("no garage in the menu scene");
    state.ResumeTiming();
    if (garage) garage->PlayGame();
    int frames = 0;
    while (frames < kMaxFrames && SceneManager::GetActiveScene().name != "MainGame") {
      Frame::Run(kFrame);
      ++frames;
    }
    Frame::Run(kFrame);  // the game scene's first frame: its Start steps
    state.PauseTiming();
    if (SceneManager::GetActiveScene().name != "MainGame") state.SkipWithError("MainGame never loaded");
    TearDownProcess();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadMainGameFromGarage)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PeakMemory {
  long maxRssKiB = -1;
  int exitCode = -1;
  std::string how;
};

// The program this benchmark was built with: build/<dir>/overhill beside build/<dir>/bench/.
std::filesystem::path ProgramBesideThisOne() {
  std::error_code ec;
  const auto self = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return {};
  const auto program = self.parent_path().parent_path() / "overhill";
  return std::filesystem::exists(program, ec) ? program : std::filesystem::path();
}

// A whole scripted run in a child process, so its peak is its own: the real program when it
// is there (what a player runs), else the play command in a fork of this one, taken before
// any benchmark has run so the child starts as small as this program does.
PeakMemory WholeFlowPeak() {
  PeakMemory out;
  const std::string script =
      (std::filesystem::path(OVERHILL_ASSETS_DIR) / ".." / "tests" / "flow" / "whole-flow.script")
          .string();
  const auto profile = std::filesystem::temp_directory_path() / "overhill-startup-bench-flow";
  std::filesystem::remove_all(profile);
  const std::filesystem::path program = ProgramBesideThisOne();
  out.how = program.empty() ? "the play command in a fork" : program.string();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (!program.empty()) {
      // Quiet: the log would interleave with the benchmark's table.
      if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
      const std::string p = program.string(), d = profile.string();
      execl(p.c_str(), p.c_str(), "play", "--headless", "--fast", "--seed", "1", "--profile",
            d.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    Log::SetStderr(false);
    PlayOptions play;
    play.common.profileDir = profile.string();
    play.common.seed = 1;
    play.headless = true;
    play.fast = true;
    play.scriptFile = script;
    _exit(RunPlay(play));
  }
  if (child < 0) return out;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) == child) {
    out.maxRssKiB = usage.ru_maxrss;  // kibibytes on Linux
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::remove_all(profile);
  return out;
}


// ---- the start with the kit's feeds ----
// A returning player's start (the welcome gift had) until the menu shows and every feed
// picture has arrived: the feeds bundled with the game, or served by `overhill feeds serve`'s
// routes on 127.0.0.1. Each frame is the engine's step and a software draw at 1280 x 720, so
// the pictures' decoding and their first upload count. Counters: menu_ms, the start to the
// first frame of the main menu; longest_ms, the longest frame while the feeds and pictures
// arrive, frames that load a scene left out (longest_any_ms counts them too); frames; and the
// baseline, steady_ms, the longest of the next 60 frames of the menu with everything in.
struct FeedStart {
  double menuMs = -1, longestMs = 0, longestAnyMs = 0, steadyMs = 0;
  int frames = 0;
};

bool FeedPicturesArrived() {
  const AdManager* ad = AdManager::instance.get();
  const LCMoreGames* strip = LCMoreGames::instance.get();
  return ad && ad->menuAdImg && strip && strip->IsCreatedMGList;
}

FeedStart StartWithFeeds(const std::string& configHost) {
  FeedStart out;
  const auto profile = FreshProfile();
  CommonOptions options = Options(profile);
  const auto settings = profile / "feeds-settings.json";
  {
    std::FILE* f = std::fopen(settings.string().c_str(), "w");
    if (f) {
      std::fprintf(f, "{\"kit\": {\"configHost\": \"%s\"}}", configHost.c_str());
      std::fclose(f);
    }
  }
  options.settingsFile = settings.string();
  SetUpProcess(options, true);
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  {
    Renderer renderer(software);
    const auto start = std::chrono::steady_clock::now();
    LoadFirstScene("");
    for (; out.frames < kMaxFrames * 2; ++out.frames) {
      const auto before = std::chrono::steady_clock::now();
      const std::string scene = SceneManager::GetActiveScene().name;
      Frame::Run(kFrame);
      renderer.DrawFrame();
      const auto after = std::chrono::steady_clock::now();
      const double ms = std::chrono::duration<double, std::milli>(after - before).count();
      out.longestAnyMs = std::max(out.longestAnyMs, ms);
      if (SceneManager::GetActiveScene().name == scene) out.longestMs = std::max(out.longestMs, ms);
      if (out.menuMs < 0 && MainMenuShown())
        out.menuMs = std::chrono::duration<double, std::milli>(after - start).count();
      if (out.menuMs >= 0 && FeedPicturesArrived()) break;
      // Loopback answers come from another thread: give it the processor between frames.
      if (!configHost.empty()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (int i = 0; i < 60; ++i) {
      const auto before = std::chrono::steady_clock::now();
      Frame::Run(kFrame);
      renderer.DrawFrame();
      out.steadyMs = std::max(out.steadyMs,
                              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
  }
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(surface);
  if (!FeedPicturesArrived()) out.menuMs = -1;
  TearDownProcess();
  return out;
}

void RunFeedStarts(benchmark::State& state, const std::function<std::string()>& host) {
  FeedStart sum;
  double longest = 0, longestAny = 0, steady = 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) state.SkipWithError(SDL_GetError());
  for (auto _ : state) {
    const FeedStart s = StartWithFeeds(host());
    if (s.menuMs < 0) {
      state.SkipWithError("the menu or the feed pictures never arrived");
      break;
    }
    sum.menuMs += s.menuMs;
    sum.frames += s.frames;
    longest = std::max(longest, s.longestMs);
    longestAny = std::max(longestAny, s.longestAnyMs);
    steady = std::max(steady, s.steadyMs);
  }
  SDL_Quit();
  const double n = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["menu_ms"] = sum.menuMs / n;
  state.counters["longest_ms"] = longest;
  state.counters["longest_any_ms"] = longestAny;
  state.counters["steady_ms"] = steady;
  state.counters["frames"] = sum.frames / n;
}

void BM_StartWithBundledFeeds(benchmark::State& state) {
  RunFeedStarts(state, [] { return std::string(); });
}
BENCHMARK(BM_StartWithBundledFeeds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_StartWithLoopbackFeeds(benchmark::State& state) {
  httplib::Server server;
  FeedsServe::Mount(server, std::string(OVERHILL_ASSETS_DIR) + "/feeds", nullptr);
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  RunFeedStarts(state, [port] { return "http://127.0.0.1:" + std::to_string(port); });
  server.stop();
  serving.join();
}
BENCHMARK(BM_StartWithLoopbackFeeds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ---- whole processes ----
// What a player waits for: `overhill` from its exec to its first presented main-menu frame
// (a script quits it once that frame is presented; the process's exit counts too), against the bare
// SDL program (bench/bare) that opens a window and presents one frame, on SDL's dummy driver
// and in an X11 window of an Xvfb server, with OpenAL on its null device so the music plays.
// A fresh profile each time, the welcome gift had.
bench::XServer& SharedXServer() {
  static bench::XServer server;
  return server;
}

void BM_ProcessStart(benchmark::State& state, bool game, bool x11) {
  const auto build = bench::BuildDir();
  const std::string program = (build / (game ? "overhill" : "bench/bare_sdl_window")).string();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError(("no " + program).c_str());
    return;
  }
  std::vector<std::pair<std::string, std::string>> env = {{"ALSOFT_DRIVERS", "null"}};
  if (x11) {
    if (!SharedXServer().ok()) {
      state.SkipWithError("no Xvfb here");
      return;
    }
    env.push_back({"SDL_VIDEODRIVER", "x11"});
    env.push_back({"DISPLAY", SharedXServer().display()});
  } else {
    env.push_back({"SDL_VIDEODRIVER", "dummy"});
  }
  const auto dir = std::filesystem::temp_directory_path() / "overhill-process-start";
  const auto script = dir / "menu.script";
  const auto profile = dir / "profile";
  std::filesystem::create_directories(dir);
  if (std::FILE* f = std::fopen(script.string().c_str(), "w")) {
    std::fprintf(f, "on \"page Index 0\" quit\nat 20 quit 3\n");
    std::fclose(f);
  }
  std::vector<std::string> argv = {program};
  if (game) argv.insert(argv.end(), {"play", "--seed", "1", "--profile", profile.string(), "--script", script.string()});
  for (auto _ : state) {
    std::filesystem::remove_all(profile);
    // A returning player's start: the welcome gift, which waits for a tap, was had.
    if (game)
      bench::RunProcess({program, "prefs", "set", "IsGotWelcomeGift", "true", "--string",
                         "--profile", profile.string()});
    const bench::ProcessRun run = bench::RunProcess(argv, env);
    if (!run.ok()) {
      state.SkipWithError(("exit " + std::to_string(run.exitCode) + " from " + program).c_str());
      break;
    }
    state.SetIterationTime(run.ms / 1000);
    state.counters["max_rss_mib"] = static_cast<double>(run.maxRssKiB) / 1024;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_ProcessStart, bare_dummy, false, false)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessStart, game_dummy, true, false)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessStart, bare_x11, false, true)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProcessStart, game_x11, true, true)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void PrintProcessStarts(const bench::Figures& f) {
  for (const char* driver : {"dummy", "x11"}) {
    const double bare = f.Time(std::string("BM_ProcessStart/bare_") + driver);
    const double game = f.Time(std::string("BM_ProcessStart/game_") + driver);
    if (bare > 0 && game > 0)
      std::printf("process start to first menu frame, %s driver: %.1f ms = %.2f x a bare SDL window (%.1f ms; goal at most 2 x)\n",
                  driver, game, game / bare, bare);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // No display and no sound device: what a headless run uses.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  Log::SetStderr(false);
  const PeakMemory peak = WholeFlowPeak();
  return overhill::bench::RunWithFigures(argc, argv, [&](const overhill::bench::Figures& f) {
    const double bare = f.Time("BM_BareSdlStart"), start = f.Time("BM_ColdStartToMenuFrame");
    const double load = f.Time("BM_LoadMainGameFromGarage");
    if (bare > 0 && start > 0)
      std::printf("start to first menu frame: %.1f ms = %.1f x a bare SDL start (%.2f ms; goal at most 4 x)\n",
                  start, start / bare, bare);
    if (load > 0) std::printf("MainGame from the garage: %.1f ms (goal under 100 ms)\n", load);
    PrintProcessStarts(f);
    if (peak.maxRssKiB >= 0)
      std::printf("peak memory of the whole-flow run: %.1f MiB (exit %d, %s; goal under 100 MiB)\n",
                  peak.maxRssKiB / 1024.0, peak.exitCode, peak.how.c_str());
    else
      std::printf("peak memory of the whole-flow run: not measured (fork failed)\n");
  });
}
