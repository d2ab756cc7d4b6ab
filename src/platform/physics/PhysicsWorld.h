#pragma once
// The Box2D world behind the physics components: it builds bodies, fixtures and joints for
// the components that are enabled, runs the fixed step (transforms in, one Box2D step,
// transforms out, trigger events) and answers the queries. Engine side only: game code uses
// the components and Physics2D, never this header.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "TriggerEvents.h"
#include "platform/engine/Math.h"

namespace overhill {

class Collider2D;
class Rigidbody2D;
class Transform;
class WheelJoint2D;

class PhysicsWorld {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  static PhysicsWorld& Get();

  // Drops the Box2D world and every registration (the frame pipeline's reset).
  void Reset();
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

  // Applies a body's mass field over the mass its colliders give it.
  void ApplyMass(Rigidbody2D* body);

  // The planar pose of a transform: its world x, y and the sum of the z rotations up the
  // hierarchy (x and y rotations are drawing-only flips).
  static Vector2 PlanarPosition(const Transform& t);
  static float PlanarAngleDegrees(const Transform& t);

 private:
  class Listener;
  friend class Listener;

  void CreateBody(Rigidbody2D* body);
  void Attach(Collider2D* collider);
  void Detach(Collider2D* collider);
  void BuildFixtures(Collider2D* collider, b2Body* body);
  void CreateJoint(WheelJoint2D* joint);
  void ApplySuspension(WheelJoint2D* joint);
  void ApplyFilter(Collider2D* collider);
  b2Body* Ground();

  void SyncSettings();
  void PushTransforms();
  void BeginMoves(float dt);
  void FinishMoves();
  void PullTransforms();
  void OnFixtureGone(b2Fixture* fixture);
  void OnJointGone(b2Joint* joint);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Rigidbody2D*> writeOrder_;  // bodies_, parents before children
  std::vector<Collider2D*> colliders_;
  std::vector<WheelJoint2D*> joints_;
  std::vector<Rigidbody2D*> sweeping_;    // kinematic bodies moving to a MovePosition target
  bool dirty_ = false;
  bool filtersDirty_ = false;
  bool writeOrderDirty_ = false;
  Vector2 appliedGravity_{0, 0};
  TriggerEvents triggers_;
};

}  // namespace overhill
