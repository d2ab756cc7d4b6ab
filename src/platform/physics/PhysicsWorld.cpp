#include "PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "BodyBuilder.h"
#include "Box2DConvert.h"
#include "Collider2D.h"
#include "DrawnPoses.h"
#include "FieldChange.h"
#include "FixtureBuilder.h"
#include "LayerFilter.h"
#include "MoveTargets.h"
#include "Physics2D.h"
#include "PlanarPose.h"
#include "Rigidbody2D.h"
#include "TransformSync.h"
#include "WheelJoint2D.h"
#include "WheelJointBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace overhill {
namespace {

// Adds the item unless the list holds it already; false when it did.
template <typename T>
bool AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) != list.end()) return false;
  list.push_back(item);
  return true;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components left in the engine's world at process exit still unregister
  // from it in their destructors.
  static PhysicsWorld* instance = new PhysicsWorld;
  return *instance;
}

PhysicsWorld::PhysicsWorld()
    : layerFilter_(std::make_unique<LayerFilter>()),
      transformSync_(std::make_unique<TransformSync>(*this)),
      moveTargets_(std::make_unique<MoveTargets>()),
      drawnPoses_(std::make_unique<DrawnPoses>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reset() {
  // Components still registered here belong to objects dropped without lifecycle calls.
  for (Rigidbody2D* b : bodies_) b->body_ = nullptr;
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->staticBody_ = nullptr;
    c->attached_ = false;
  }
  for (WheelJoint2D* j : joints_) j->joint_ = nullptr;
  bodies_.clear();
  colliders_.clear();
  joints_.clear();
  transformSync_->Clear();
  moveTargets_->Clear();
  triggers_.Clear();
  ground_ = nullptr;
  world_.reset();
  dirty_ = filtersDirty_ = false;
}

b2World& PhysicsWorld::world() {
  if (!world_) {
    appliedGravity_ = Physics2D::gravity;
    world_ = std::make_unique<b2World>(ToB2(appliedGravity_));
    world_->SetContactListener(&triggers_);
    world_->SetDestructionListener(this);
    world_->SetContactFilter(layerFilter_.get());
  }
  return *world_;
}

Rigidbody2D* PhysicsWorld::NearestBody(const Transform& from, bool built) {
  for (const Transform* t = &from; t; t = t->parent())
    for (Rigidbody2D* rb : t->gameObject()->GetComponents<Rigidbody2D>())
      if ((!built || rb->body()) && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

// ---- membership ----

void PhysicsWorld::AddBody(Rigidbody2D* body) {
  if (!AddOnce(bodies_, body)) return;
  transformSync_->BodiesChanged();
  dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) {
  std::erase(bodies_, body);
  moveTargets_->Forget(body);
  transformSync_->BodiesChanged();
  if (!body->body_) return;
  // Its colliders (told through the destruction listener) look for a new owner, its joints
  // wait for the body to come back.
  b2Body* b = std::exchange(body->body_, nullptr);
  if (world_) world_->DestroyBody(b);
  dirty_ = true;
}

void PhysicsWorld::AddCollider(Collider2D* collider) {
  if (AddOnce(colliders_, collider)) dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
  std::erase(colliders_, collider);
  Detach(collider);
}

void PhysicsWorld::AddJoint(WheelJoint2D* joint) {
  if (AddOnce(joints_, joint)) dirty_ = true;
}

void PhysicsWorld::RemoveJoint(WheelJoint2D* joint) {
  std::erase(joints_, joint);
  b2Joint* j = std::exchange(joint->joint_, nullptr);
  if (j && world_) world_->DestroyJoint(j);
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
  auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
  if (!c) return;
  std::erase(c->fixtures_, fixture);
  if (c->fixtures_.empty()) {
    c->attached_ = false;
    c->owner_ = nullptr;
    dirty_ = true;
  }
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<WheelJoint2D*>(joint->GetUserData().pointer)) {
    j->joint_ = nullptr;
    dirty_ = true;
  }
}

// ---- building ----

void PhysicsWorld::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  b2World& w = world();
  bool created = false;
  for (Rigidbody2D* b : bodies_)
    if (!b->body_) {
      BodyBuilder::Create(w, *b);
      transformSync_->BodiesChanged();
      created = true;
    }
  // A new body takes over the colliders below it that were static or held by an ancestor.
  if (created)
    for (Collider2D* c : colliders_)
      if (c->attached_ && NearestBody(c->transform(), true) != c->owner_) Detach(c);
  for (Collider2D* c : colliders_)
    if (!c->attached_) Attach(c);
  for (Rigidbody2D* b : bodies_)
    if (b->massDirty_) BodyBuilder::ApplyMass(*b);
  for (WheelJoint2D* j : joints_)
    if (!j->joint_) WheelJointBuilder::Create(*this, *j);
}

void PhysicsWorld::Attach(Collider2D* c) {
  Rigidbody2D* owner = NearestBody(c->transform(), true);
  const Transform& t = c->transform();
  const Vector3 scale = t.lossyScale();
  PlanarPose rel;  // where the shapes sit on the body: its origin for a static collider
  b2Body* body = nullptr;
  if (owner) {
    rel = Relative(PlanarPoseOf(owner->transform()), PlanarPoseOf(t));
    body = owner->body_;
  } else {
    // A static collider gets a body of its own, so it can follow its transform.
    const PlanarPose p = PlanarPoseOf(t);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = p.angle;
    c->staticBody_ = world().CreateBody(&def);
    body = c->staticBody_;
  }
  c->pose_[0] = rel.x;
  c->pose_[1] = rel.y;
  c->pose_[2] = rel.angle;
  c->pose_[3] = scale.x;
  c->pose_[4] = scale.y;
  c->owner_ = owner;
  c->attached_ = true;
  c->needsRebuild_ = false;
  c->syncedVersion_ = t.version();
  TransformSync::RememberPlaceOnBody(*c);
  FixtureBuilder::Build(*c, *body);
  if (owner) owner->massDirty_ = true;
}

void PhysicsWorld::Detach(Collider2D* c) {
  if (world_) {
    // Destroying a fixture ends its contacts (the listener still sees whose they were).
    auto fixtures = std::move(c->fixtures_);
    c->fixtures_.clear();
    for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
    if (c->staticBody_) world_->DestroyBody(c->staticBody_);
  }
  c->fixtures_.clear();
  c->staticBody_ = nullptr;
  if (c->owner_) c->owner_->massDirty_ = true;
  c->owner_ = nullptr;
  c->attached_ = false;
  dirty_ = true;
}

b2Body* PhysicsWorld::Ground() {
  if (!ground_) {
    b2BodyDef def;
    ground_ = world().CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::ApplyMass(Rigidbody2D* body) { BodyBuilder::ApplyMass(*body); }

// ---- the step ----

void PhysicsWorld::SyncGravity() {
  if (TakeChange(Physics2D::gravity, appliedGravity_)) world_->SetGravity(ToB2(appliedGravity_));
}

void PhysicsWorld::SyncColliders() {
  for (Collider2D* c : colliders_) {
    if (!c->attached_) continue;
    if (FixtureBuilder::ShapesChanged(*c)) {
      Detach(c);  // built again by the next Flush
      continue;
    }
    if (FixtureBuilder::MaterialChanged(*c)) FixtureBuilder::ApplyMaterial(*c);
    if (LayerFilter::NeedsApply(*c, filtersDirty_)) LayerFilter::Apply(*c);
  }
  filtersDirty_ = false;
}

void PhysicsWorld::SyncJoints() {
  // A new axis needs a new Box2D joint. Rebuilding changes the list, so it waits until every
  // joint has had its fields applied.
  std::vector<WheelJoint2D*> rebuild;
  for (WheelJoint2D* j : joints_)
    if (j->joint_ && !WheelJointBuilder::ApplyFields(*j)) rebuild.push_back(j);
  for (WheelJoint2D* j : rebuild) {
    RemoveJoint(j);
    AddJoint(j);
  }
}

void PhysicsWorld::SyncSettings() {
  SyncGravity();
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_) BodyBuilder::ApplyFields(*rb);
  SyncColliders();
  Flush();
  // Mass written through the fields lands before the joints tune their springs to it.
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) BodyBuilder::ApplyMass(*rb);
  SyncJoints();
  Flush();
}

void PhysicsWorld::Step(float dt) {
  if (!world_ && bodies_.empty() && colliders_.empty()) return;
  world();
  Flush();
  SyncSettings();
  transformSync_->Push();
  Flush();
  moveTargets_->Begin(bodies_, dt);
  if (beforeBox2DStep) beforeBox2DStep(*world_);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  if (afterBox2DStep) afterBox2DStep(*world_);
  moveTargets_->Finish();
  transformSync_->Pull();
  triggers_.Deliver();
}

void PhysicsWorld::PlaceForDrawing() {
  if (world_) drawnPoses_->Place();
}

void PhysicsWorld::RestoreAfterDrawing() { drawnPoses_->Restore(); }

}  // namespace overhill
