/*
 * Connects physics to the engine once per process: component types go to the registry, classes
 * with static state to Statics, and stepping and drawing to the frame's hooks.
 */
#include "PhysicsRegistration.h"

#include "BoxCollider2D.h"
#include "CircleCollider2D.h"
#include "EdgeCollider2D.h"
#include "LayerMask.h"
#include "Physics2D.h"
#include "PhysicsWorld.h"
#include "PolygonCollider2D.h"
#include "Rigidbody2D.h"
#include "WheelJoint2D.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Statics.h"

namespace overhill {

void RegisterPhysicsComponents() {
  // The hooks are appended to lists, so a second pass would run the physics step twice for each
  // call of the frame.
  static bool done = false;
  if (done) return;
  done = true;
  auto& registry = ComponentRegistry::Get();
  registry.Register<Rigidbody2D>();
  registry.Register<CircleCollider2D>();
  registry.Register<BoxCollider2D>();
  registry.Register<PolygonCollider2D>();
  registry.Register<EdgeCollider2D>();
  registry.Register<WheelJoint2D>();
  Statics::Register<Physics2D>();
  Statics::Register<LayerMask>();
  Statics::Register<PhysicsWorld>();
  // The world is looked up when the hook runs, so registering does not create it.
  Frame::Hooks().physicsStep.push_back([](float step) { PhysicsWorld::Get().Step(step); });
  Frame::Hooks().placeForDrawing.push_back([] { PhysicsWorld::Get().PlaceForDrawing(); });
  Frame::Hooks().restoreAfterDrawing.push_back([] { PhysicsWorld::Get().RestoreAfterDrawing(); });
}

}  // namespace overhill
