#pragma once
// The Box2D world behind the physics components: it keeps the components that are enabled,
// builds their bodies, fixtures and joints, and runs the fixed step (field writes in,
// transforms in, one Box2D step, transforms out, trigger events). Engine side only: game code
// uses the components and Physics2D, never this header.
//
// The helpers that build and sync the Box2D objects are nested classes, each in its own file:
// the components let PhysicsWorld, and so its members, reach their Box2D state.
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <vector>

#include "TriggerEvents.h"
#include "platform/engine/Math.h"

namespace overhill {

class Collider2D;
class Rigidbody2D;
class Transform;
class WheelJoint2D;

class PhysicsWorld : private b2DestructionListener {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  static PhysicsWorld& Get();

  // Drops the Box2D world and every registration.
  void Reset();
  static void ResetStatics() { Get().Reset(); }
  // The Box2D world, made on first use.
  b2World& world();
  bool hasWorld() const { return world_ != nullptr; }

  // Components join when enabled on an active object and leave when disabled or destroyed.
  void AddBody(Rigidbody2D* body);
  void RemoveBody(Rigidbody2D* body);
  void AddCollider(Collider2D* collider);
  void RemoveCollider(Collider2D* collider);
  void AddJoint(WheelJoint2D* joint);
  void RemoveJoint(WheelJoint2D* joint);
  // A collider's shapes must be rebuilt before the next step or query.
  void MarkDirty() { dirty_ = true; }
  // The layer collision matrix changed: every fixture's filter is refreshed.
  void MarkFiltersDirty() { filtersDirty_ = true; }

  // Builds bodies, fixtures and joints for whatever joined since the last call.
  void Flush();
  // One fixed step of dt seconds.
  void Step(float dt);
  // Moving bodies where they are drawn at the frame's time, and back (DrawnPoses.h).
  void PlaceForDrawing();
  void RestoreAfterDrawing();

  // Applies a body's mass field over the mass its colliders give it.
  void ApplyMass(Rigidbody2D* body);

  // Called with the Box2D world just before each Box2D step, every body where the engine put
  // it, and just after it, before the engine touches a body again (benchmarks replay the
  // engine's moves in a bare world).
  std::function<void(b2World&)> beforeBox2DStep;
  std::function<void(b2World&)> afterBox2DStep;

  // The nearest enabled body on the transform's object or up its hierarchy; with `built`, only
  // one whose Box2D body exists.
  static Rigidbody2D* NearestBody(const Transform& from, bool built);

 private:
  class BodyBuilder;
  class DrawnPoses;
  class FixtureBuilder;
  class LayerFilter;
  class MoveTargets;
  class TransformSync;
  class WheelJointBuilder;

  PhysicsWorld();
  ~PhysicsWorld() override;

  void Attach(Collider2D* collider);
  void Detach(Collider2D* collider);
  b2Body* Ground();

  void SyncSettings();
  void SyncGravity();
  void SyncColliders();
  void SyncJoints();

  // Box2D's word that it destroyed a fixture or joint along with its body.
  void SayGoodbye(b2Fixture* fixture) override;
  void SayGoodbye(b2Joint* joint) override;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<LayerFilter> layerFilter_;
  std::unique_ptr<TransformSync> transformSync_;
  std::unique_ptr<MoveTargets> moveTargets_;
  std::unique_ptr<DrawnPoses> drawnPoses_;
  TriggerEvents triggers_;
  b2Body* ground_ = nullptr;  // the other end of a joint with no wheel body
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<WheelJoint2D*> joints_;
  bool dirty_ = false;
  bool filtersDirty_ = false;
  Vector2 appliedGravity_{0, 0};
};

}  // namespace overhill
