#include "Frame.h"

#include <algorithm>

#include "Behaviour.h"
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

void FixedStep(World& world, FrameHooks& hooks) {
  Time::inFixedTimeStep = true;
  Time::deltaTime = Time::fixedDeltaTime;
  world.RunPendingStarts();
  const auto behaviours = world.SortedBehaviours();  // a snapshot
  for (Behaviour* b : behaviours)
    if (b->started() && b->isActiveAndEnabled()) b->FixedUpdate();
  for (auto& step : hooks.physicsStep) step(Time::fixedDeltaTime);
  Time::fixedTime += Time::fixedDeltaTime;
  Time::inFixedTimeStep = false;
  Input::EndFixedStep();
}

}  // namespace

FrameHooks& Frame::Hooks() {
  static FrameHooks hooks;
  return hooks;
}

int Frame::lastFixedSteps() { return fixedStepsLastFrame; }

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
      FixedStep(world, hooks);
      ++fixedStepsLastFrame;
    }
  }

  // 3. Update, then sequences and delayed calls, then tweens.
  Time::time += scaledDt;
  Time::deltaTime = scaledDt;
  world.RunPendingStarts();
  {
    const auto behaviours = world.SortedBehaviours();
    for (Behaviour* b : behaviours)
      if (b->started() && b->isActiveAndEnabled()) b->Update();
  }
  Scheduler::Get().Tick();
  for (auto& animate : hooks.animate) animate(scaledDt, unscaledDt);

  // 4. LateUpdate, then drawing.
  {
    const auto behaviours = world.SortedBehaviours();
    for (Behaviour* b : behaviours)
      if (b->started() && b->isActiveAndEnabled()) b->LateUpdate();
  }
  for (auto& draw : hooks.draw) draw();
  Input::EndFrame();

  // 5. End of frame.
  world.FlushDestroyed();
  if (SceneManager::LoadPending()) SceneManager::ProcessPendingLoad();
}

void Frame::ResetWorld() {
  World::Get().Clear();
  Prefab::ClearCache();
  fixedAccumulator = 0;
  fixedStepsLastFrame = 0;
  Time::ResetStatics();
  Input::ResetStatics();
  Random::ResetStatics();
  SceneManager::ResetStatics();
  Statics::ResetAll();
  for (auto& reset : Hooks().reset) reset();
}

}  // namespace overhill
