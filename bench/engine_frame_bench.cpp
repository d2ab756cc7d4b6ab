// A frame of 2,000 behaviours whose Update does nothing, against a plain loop of 2,000
// virtual calls: what the frame pipeline costs on top of the calls themselves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "game/Game.h"
#include "platform/engine/Engine.h"

namespace {

using namespace overhill;

constexpr int kBehaviours = 2000;

class Idle : public Behaviour {
  OVERHILL_COMPONENT(Idle)
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
// Kept out of line, as the engine's calls are: otherwise the compiler guesses the one type,
// inlines the empty body, and the baseline measures no call at all.
struct PlainIdle : PlainBase {
  __attribute__((noinline)) void Update() override { benchmark::ClobberMemory(); }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kBehaviours; ++i) items.push_back(std::make_unique<PlainIdle>());
  for (auto _ : state)
    for (auto& item : items) item->Update();
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_EngineFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Frame::ResetWorld();
  for (int i = 0; i < kBehaviours; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
  Frame::Run(1.f / 60);
  // Time stands still so the frame measures the behaviours, not fixed steps.
  Time::timeScale = 0;
  for (auto _ : state) Frame::Run(1.f / 60);
  Frame::ResetWorld();
}
BENCHMARK(BM_EngineFrame);

// The frame's fixed cost, with no behaviours: what the per-behaviour figure sits on.
void BM_EmptyEngineFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Frame::ResetWorld();
  Frame::Run(1.f / 60);
  Time::timeScale = 0;
  for (auto _ : state) Frame::Run(1.f / 60);
  Frame::ResetWorld();
}
BENCHMARK(BM_EmptyEngineFrame);

// Prints the ratio of the two runs after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.benchmark_name() == "BM_PlainVirtualLoop") plain_ = r.GetAdjustedRealTime();
      if (r.benchmark_name() == "BM_EngineFrame") frame_ = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (plain_ > 0 && frame_ > 0)
      std::printf("engine frame / plain virtual loop = %.2f (goal at most 3)\n", frame_ / plain_);
  }

 private:
  double plain_ = 0, frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
