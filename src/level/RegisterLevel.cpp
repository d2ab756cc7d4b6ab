/*
 * Enters the level components in the shared ComponentRegistry, one Register call for each class.
 * The classes are named only as template arguments, so a new component needs both its header among
 * the includes and its own line in the function.
 */
#include "game/Registration.h"
#include "level/AutoDestroy.h"
#include "level/CourseProgress.h"
#include "level/CrumblingGround.h"
#include "level/FailChecker.h"
#include "level/GameManager.h"
#include "level/HelpHandler.h"
#include "level/LevelHandler.h"
#include "level/Pendulum.h"
#include "level/Roller.h"
#include "level/Rotator.h"
#include "level/SavePointNotice.h"
#include "level/ScaleTween.h"
#include "level/SwingSideways.h"
#include "level/Timer.h"

namespace overhill {

// The registry is a single shared object, so nothing is returned; the calls add to it in place.
void RegisterLevelComponents() {
  auto& registry = ComponentRegistry::Get();
  registry.Register<GameManager>();
  registry.Register<LevelHandler>();
  registry.Register<FailChecker>();
  registry.Register<SavePointNotice>();
  registry.Register<Timer>();
  registry.Register<HelpHandler>();
  registry.Register<Pendulum>();
  registry.Register<Roller>();
  registry.Register<Rotator>();
  registry.Register<SwingSideways>();
  registry.Register<ScaleTween>();
  registry.Register<AutoDestroy>();
  registry.Register<CourseProgress>();
  registry.Register<CrumblingGround>();
}

}  // namespace overhill
