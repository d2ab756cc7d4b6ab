// One frame of the demo scene drawn with SDL's software renderer (what screenshots, CI and
// machines without a GPU use) at 1280 x 720 and 1920 x 1080, against a baseline frame that
// only clears and draws one full-screen quad at the same size; and a frame of a level under
// way in the game scene, once for each scenery variant, at 1280 x 720.
//
//   render_frame_bench                  the table, then ratios, frames a second and the budget
//   render_frame_bench --png FILE       writes the demo frame at 1920 x 1080 and exits
//   render_frame_bench --callgrind      counts the instructions of whole level frames (the run
//                                       and the drawing) with and without the off-screen shapes,
//                                       each under callgrind (valgrind), and prints the ratio
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <SDL.h>

#include "bench/support/Figures.h"
#include "bench/support/Processes.h"
#include "driving/MobileControls.h"
#include "game/Game.h"
#include "level/LevelHandler.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/UpgradeHandler.h"

namespace {

using namespace overhill;

constexpr double kBudgetMs = 1000.0 / 60;

void LoadDemo(bool quiet) {
  Log::SetStderr(!quiet);
  RegisterGame();
  Frame::ResetWorld();
  SceneLoader::SetAssetsDir(OVERHILL_ASSETS_DIR);
  SceneLoader::LoadSceneFile("scenes/Demo.json", 0);
  // Two seconds of frames, so the particles are in full flow and the coin has turned.
  for (int i = 0; i < 120; ++i) Frame::Run(1.f / 60);
}

struct SoftwareTarget {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  SoftwareTarget(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

void BM_BaselineQuad(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  SoftwareTarget target(w, h);
  const SDL_Color c{90, 150, 220, 255};
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Split as the renderer splits quads, so the baseline gets the same fast path.
  const SDL_Vertex v[4] = {{{0, 0}, c, {0, 0}}, {{fw, 0}, c, {1, 0}}, {{fw, fh}, c, {1, 1}},
                           {{0, fh}, c, {0, 1}}};
  const int indices[6] = {0, 1, 3, 1, 2, 3};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
    SDL_RenderClear(target.renderer);
    SDL_RenderGeometry(target.renderer, nullptr, v, 4, indices, 6);
    SDL_RenderPresent(target.renderer);
  }
}
BENCHMARK(BM_BaselineQuad)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_DemoFrame(benchmark::State& state) {
  LoadDemo(true);
  SoftwareTarget target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Renderer renderer(target.renderer);
  renderer.DrawFrame();  // pictures and text load outside the measured frames
  for (auto _ : state) {
    renderer.DrawFrame();
    SDL_RenderPresent(target.renderer);
  }
  state.counters["draw_calls"] = renderer.lastDrawCalls();
  Frame::ResetWorld();
}
BENCHMARK(BM_DemoFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// Level 5 a few seconds into the run: the camera has flown in and follows the vehicle, with
// the chosen scenery variant (sky, fog and background) in place of the random one.
void LoadLevel(int variant) {
  Log::SetStderr(false);
  RegisterGame();
  Frame::ResetWorld();
  Random::InitState(1);
  SceneLoader::SetAssetsDir(OVERHILL_ASSETS_DIR);
  SceneManager::LoadBuildList("scenes/build.json");
  PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
  LevelSelectionHandler::currentLevel = 4;
  UpgradeHandler::selectedBike = 0;
  SceneManager::LoadNow(SceneManager::IndexOf("MainGame"));
  if (LevelHandler* setup = FindObjectOfType<LevelHandler>()) {
    for (std::size_t i = 0; i < setup->bgs.size(); ++i)
      if (GameObject* bg = setup->bgs[i].get()) bg->SetActive(static_cast<int>(i) == variant);
    if (variant < static_cast<int>(setup->skyboxes.size()))
      RenderSettings::skybox = setup->skyboxes[variant];
    if (variant < static_cast<int>(setup->_fogColors.size()))
      RenderSettings::fogColor = setup->_fogColors[variant];
  }
  if (MobileControls* mc = MobileControls::instance.get()) mc->Accelerate();
  Input::SetPointer(true);
  for (int i = 0; i < 60 * 9; ++i) Frame::Run(1.f / 60);
}

// A second of frames before the measured ones, as a player is that far into the level: the
// pictures and text have loaded, and shapes that hold still have been filed by where they
// stand (ShapeIndex).
constexpr int kSettleFrames = 60;

// Times the loaded level's frame drawn in software at 1280 x 720, then clears the world.
void TimeLevelFrames(benchmark::State& state) {
  SoftwareTarget target(1280, 720);
  Renderer renderer(target.renderer);
  for (int i = 0; i < kSettleFrames; ++i) renderer.DrawFrame();
  for (auto _ : state) {
    renderer.DrawFrame();
    SDL_RenderPresent(target.renderer);
  }
  state.counters["draw_calls"] = renderer.lastDrawCalls();
  Input::SetPointer(false);
  Frame::ResetWorld();
}

void BM_LevelFrame(benchmark::State& state) {
  LoadLevel(static_cast<int>(state.range(0)));
  TimeLevelFrames(state);
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The same level frame (scenery 0) with 20,000 more shapes along the course where the camera
// does not see them, as a level several times longer would have: what lies off screen should
// cost next to nothing.
constexpr int kOffScreenItems = 20000;

void AddOffScreenItems() {
  for (int i = 0; i < kOffScreenItems; ++i) {
    GameObject* go = GameObject::Create("OffScreen");
    go->transform().SetLocalPosition({400.f + 0.5f * static_cast<float>(i), -60.f + static_cast<float>(i % 7), 0});
    auto* shape = go->AddComponent<ShapeRenderer>();
    shape->kind = i % 2 ? ShapeKind::Rectangle : ShapeKind::Polygon;
    shape->points = {{-0.5f, 0}, {0.5f, 0}, {0.3f, 1}, {-0.3f, 1}};
    shape->outlineWidth = 0.05f;
  }
}

void BM_LevelFrameWithOffScreenItems(benchmark::State& state) {
  LoadLevel(0);
  AddOffScreenItems();
  TimeLevelFrames(state);
}
BENCHMARK(BM_LevelFrameWithOffScreenItems)->Unit(benchmark::kMillisecond);

// Whole frames as a player's run has them, the level going on (the frame's run, then its
// drawing), with (1) and without (0) the off-screen shapes: the same frames each time, so the
// instruction counts of the two compare exactly. The run and the drawing are kept out of line
// for callgrind to count (--toggle-collect='*CountedLevelRun*', '*CountedLevelDraw*').
constexpr int kCountedFrames = 60;

__attribute__((noinline)) void CountedLevelRun() { Frame::Run(1.f / 60); }

__attribute__((noinline)) void CountedLevelDraw(Renderer& renderer, SDL_Renderer* target) {
  renderer.DrawFrame();
  SDL_RenderPresent(target);
}

void BM_WholeLevelFrame(benchmark::State& state) {
  LoadLevel(0);
  if (state.range(0)) AddOffScreenItems();
  SoftwareTarget target(1280, 720);
  Renderer renderer(target.renderer);
  for (int i = 0; i < kSettleFrames; ++i) {
    Frame::Run(1.f / 60);
    renderer.DrawFrame();
  }
  for (auto _ : state) {
    CountedLevelRun();
    CountedLevelDraw(renderer, target.renderer);
  }
  state.counters["draw_calls"] = renderer.lastDrawCalls();
  Input::SetPointer(false);
  Frame::ResetWorld();
}
BENCHMARK(BM_WholeLevelFrame)->DenseRange(0, 1)->Iterations(kCountedFrames)->Unit(benchmark::kMillisecond);

// Instructions of the named function (and what it calls) in a callgrind run of this program
// on one benchmark; -1 when valgrind could not run it.
struct Counted {
  double run = -1, draw = -1;
  bool ok() const { return run > 0 && draw > 0; }
};

Counted CountUnderCallgrind(const std::string& filter) {
  Counted out;
  const std::string self = (bench::BuildDir() / "bench" / "render_frame_bench").string();
  const std::string file = "/tmp/render_frame_bench." + std::to_string(getpid()) + ".callgrind";
  const bench::ProcessRun run = bench::RunProcess(
      {"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + file,
       "--toggle-collect=*CountedLevelRun*", "--toggle-collect=*CountedLevelDraw*", self,
       "--benchmark_filter=" + filter});
  if (run.ok()) {
    const std::string annotate = "callgrind_annotate --inclusive=yes --threshold=100 " + file + " 2>/dev/null";
    if (FILE* p = popen(annotate.c_str(), "r")) {
      char line[4096];
      while (std::fgets(line, sizeof line, p)) {
        // "1,234,567 (12.3%)  file:function [program]": the count leads the line.
        const std::string text(line);
        std::string digits;
        std::size_t at = text.find_first_not_of(' ');
        for (; at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == ','); ++at)
          if (text[at] != ',') digits += text[at];
        if (digits.empty()) continue;
        if (text.find("CountedLevelRun") != std::string::npos && out.run < 0) out.run = std::stod(digits);
        if (text.find("CountedLevelDraw") != std::string::npos && out.draw < 0) out.draw = std::stod(digits);
      }
      pclose(p);
    }
  }
  std::remove(file.c_str());
  return out;
}

int CompareByInstructions() {
  const Counted plain = CountUnderCallgrind("BM_WholeLevelFrame/0");
  const Counted crowded = CountUnderCallgrind("BM_WholeLevelFrame/1");
  if (!plain.ok() || !crowded.ok()) {
    std::printf("could not count instructions: is valgrind installed?\n");
    return 1;
  }
  const auto per = [](double n) { return n / kCountedFrames / 1e6; };
  std::printf("level frame by instructions, M a frame over %d frames: run %.2f, drawing %.2f; with %d off-screen shapes run %.2f, drawing %.2f\n",
              kCountedFrames, per(plain.run), per(plain.draw), kOffScreenItems, per(crowded.run),
              per(crowded.draw));
  std::printf("level frame with %d off-screen shapes / without, by instructions = %.3f (drawing alone %.3f; goal at most 1.05)\n",
              kOffScreenItems, (crowded.run + crowded.draw) / (plain.run + plain.draw),
              crowded.draw / plain.draw);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--callgrind") == 0) return CompareByInstructions();
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--png") == 0) {
      LoadDemo(false);
      const bool ok = Renderer::SavePng(argv[i + 1], 1920, 1080);
      std::printf("%s %s\n", ok ? "wrote" : "could not write", argv[i + 1]);
      return ok ? 0 : 1;
    }
  return overhill::bench::RunWithFigures(argc, argv, [](const overhill::bench::Figures& f) {
    for (const char* size : {"1280/720", "1920/1080"}) {
      const double demo = f.Time("BM_DemoFrame/" + std::string(size));
      const double base = f.Time("BM_BaselineQuad/" + std::string(size));
      if (demo <= 0 || base <= 0) continue;
      std::printf("%-9s demo %.2f ms (%.0f fps), baseline %.2f ms: demo / baseline = %.2f\n", size,
                  demo, 1000 / demo, base, demo / base);
    }
    if (double demo = f.Time("BM_DemoFrame/1280/720"); demo > 0)
      std::printf("1280x720 demo frame / 16.7 ms budget = %.2f\n", demo / kBudgetMs);
    for (int variant = 0; variant < 3; ++variant)
      if (double level = f.Time("BM_LevelFrame/" + std::to_string(variant)); level > 0)
        std::printf("1280x720 level frame, scenery %d: %.2f ms, / 16.7 ms budget = %.2f\n",
                    variant, level, level / kBudgetMs);
    const double plain = f.Time("BM_LevelFrame/0"), crowded = f.Time("BM_LevelFrameWithOffScreenItems");
    if (plain > 0 && crowded > 0)
      std::printf("level frame with %d off-screen shapes / without = %.3f by time, the drawing alone (goal at most 1.05)\n",
                  kOffScreenItems, crowded / plain);
    const double whole = f.Time("BM_WholeLevelFrame/0"), wholeCrowded = f.Time("BM_WholeLevelFrame/1");
    if (whole > 0 && wholeCrowded > 0)
      std::printf("whole level frame (run and drawing) with %d off-screen shapes / without = %.3f by time (by instructions: --callgrind)\n",
                  kOffScreenItems, wholeCrowded / whole);
  });
}
