#include "Frame.h"

#include <algorithm>

#include "Behaviour.h"
#include "FrameTimers.h"
#include "Input.h"
#include "Prefab.h"
#include "Random.h"
#include "SceneManager.h"
#include "Scheduler.h"
#include "Statics.h"
#include "Time.h"
#include "World.h"

namespace overhill {
namespace {

double fixedAccumulator = 0;
int fixedStepsLastFrame = 0;

}  // namespace

// Walks the behaviours that were there when the step began, in order. Behaviours added
// meanwhile are appended (and wait for the next step); none is removed before the frame's end.
template <typename Step>
void Frame::ForEachRunning(World& world, int phase, Step step) {
  const auto p = static_cast<World::Phase>(phase);
  const std::vector<Behaviour*>& list = world.PhaseList(p);
  const std::size_t n = list.size();
  bool prune = false;
  for (std::size_t i = 0; i < n; ++i) prune |= step(list[i]);
  if (prune) world.PrunePhase(p);
}

void Frame::FixedStep(World& world, FrameHooks& hooks) {
  Time::inFixedTimeStep = true;
  Time::deltaTime = Time::fixedDeltaTime;
  world.RunPendingStarts();
  ForEachRunning(world, World::kFixedUpdate, [](Behaviour* b) {
    if (b->runs()) b->FixedUpdate();
    return b->skipFixedUpdate_;
  });
  for (auto& step : hooks.physicsStep) step(Time::fixedDeltaTime);
  Time::fixedTime += Time::fixedDeltaTime;
  Time::inFixedTimeStep = false;
  Input::EndFixedStep();
}

FrameHooks& Frame::Hooks() {
  static FrameHooks hooks;
  return hooks;
}

int Frame::lastFixedSteps() { return fixedStepsLastFrame; }

float Frame::interpolation() {
  return static_cast<float>(std::clamp(fixedAccumulator / Time::fixedDeltaTime, 0.0, 1.0));
}

Frame::DrawnPlacement::DrawnPlacement() {
  for (auto& place : Hooks().placeForDrawing) place();
}

Frame::DrawnPlacement::~DrawnPlacement() {
  // In the reverse order, so each restores what it found.
  auto& restore = Hooks().restoreAfterDrawing;
  for (auto it = restore.rbegin(); it != restore.rend(); ++it) (*it)();
}

void Frame::Run(float unscaledDt) {
  World& world = World::Get();
  FrameHooks& hooks = Hooks();

  // 1. The clock (input was fed by the front end before this call).
  ++Time::frameCount;
  const float scaledDt = std::min(unscaledDt, Time::maximumDeltaTime) * Time::timeScale;
  Time::unscaledDeltaTime = unscaledDt;
  Time::unscaledTime += unscaledDt;
  Time::realtimeSinceStartup = Time::unscaledTime;

  // 2. Fixed steps.
  fixedStepsLastFrame = 0;
  if (Time::timeScale > 0) {
    fixedAccumulator += scaledDt;
    // A hair of slack so 1/50 s frames give exactly one step each.
    while (fixedAccumulator + 1e-7 >= Time::fixedDeltaTime) {
      fixedAccumulator -= Time::fixedDeltaTime;
      const FrameTimers::Scope timer("fixed steps");
      FixedStep(world, hooks);
      ++fixedStepsLastFrame;
    }
  }

  // 3. Update, then sequences and delayed calls, then tweens.
  Time::time += scaledDt;
  Time::deltaTime = scaledDt;
  {
    const FrameTimers::Scope timer("starts");
    world.RunPendingStarts();
  }
  {
    const FrameTimers::Scope timer("update");
    ForEachRunning(world, World::kUpdate, [](Behaviour* b) {
      if (b->runs()) b->Update();
      return b->skipUpdate_;
    });
  }
  {
    const FrameTimers::Scope timer("coroutines and delayed calls");
    Scheduler::Get().Tick();
  }
  {
    const FrameTimers::Scope timer("animate");
    for (auto& animate : hooks.animate) animate(scaledDt, unscaledDt);
  }

  // 4. LateUpdate, then drawing.
  ForEachRunning(world, World::kLateUpdate, [](Behaviour* b) {
    if (b->runs()) b->LateUpdate();
    return b->skipLateUpdate_;
  });
  {
    const FrameTimers::Scope timer("draw");
    for (auto& draw : hooks.draw) draw();
  }
  Input::EndFrame();

  // 5. End of frame.
  world.FlushDestroyed();
  if (SceneManager::LoadPending()) {
    const FrameTimers::Scope timer("scene load");
    SceneManager::ProcessPendingLoad();
  }
}

void Frame::ResetWorld() {
  World::Get().Clear();
  Prefab::ClearCache();
  fixedAccumulator = 0;
  fixedStepsLastFrame = 0;
  Statics::ResetAll();
}

}  // namespace overhill
