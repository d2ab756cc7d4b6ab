// A frame of 2,000 behaviours whose Update does nothing, against a plain loop of 2,000
// virtual calls: what the frame pipeline costs on top of the calls themselves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/Figures.h"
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

}  // namespace

int main(int argc, char** argv) {
  return overhill::bench::RunWithFigures(argc, argv, [](const overhill::bench::Figures& f) {
    const double plain = f.Time("BM_PlainVirtualLoop"), frame = f.Time("BM_EngineFrame");
    if (plain > 0 && frame > 0)
      std::printf("engine frame / plain virtual loop = %.2f (goal at most 3)\n", frame / plain);
  });
}
