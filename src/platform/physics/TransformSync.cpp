#include "TransformSync.h"

#include <algorithm>
#include <cmath>

#include "Collider2D.h"
#include "PlanarPose.h"
#include "Rigidbody2D.h"
#include "platform/engine/Transform.h"

namespace overhill {
namespace {

// Whether the body already stands at the pose (float noise aside).
bool IsAt(const b2Body& b, const PlanarPose& p) {
  const b2Vec2& at = b.GetPosition();
  return Near(at.x, p.x) && Near(at.y, p.y) && Near(b.GetAngle(), p.angle);
}

}  // namespace

void PhysicsWorld::TransformSync::Clear() {
  writeOrder_.clear();
  writeOrderDirty_ = false;
}

void PhysicsWorld::TransformSync::Push() {
  // Most transforms did not move: they are passed over here, without a call.
  for (Rigidbody2D* rb : world_.bodies_)
    if (rb->body_ && rb->transform().version() != rb->syncedVersion_) PushBody(*rb);
  for (Collider2D* c : world_.colliders_)
    if (c->attached_ && c->transform().version() != c->syncedVersion_) PushCollider(*c);
}

void PhysicsWorld::TransformSync::PushBody(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  const Transform& t = rb.transform();
  rb.syncedVersion_ = t.version();
  PlanarPose p = PlanarPoseOf(t);
  p.angle = NearestAngle(b->GetAngle(), p.angle);
  if (IsAt(*b, p)) return;  // the transform only holds what the last step wrote
  b->SetTransform(b2Vec2(p.x, p.y), p.angle);
  b->SetAwake(true);
  rb.writtenPosition_ = {p.x, p.y};
  rb.writtenAngle_ = p.angle;
  // Put there, not moved there: it is not drawn sweeping across from where it was.
  rb.lastStepPosition_ = rb.writtenPosition_;
  rb.lastStepAngle_ = p.angle;
}

void PhysicsWorld::TransformSync::PushCollider(Collider2D& c) {
  const Transform& t = c.transform();
  c.syncedVersion_ = t.version();
  // Scale is baked into the shapes, so a new scale means new shapes.
  const Vector3 s = t.lossyScale();
  const bool rescaled = s.x != c.pose_[3] || s.y != c.pose_[4];
  if (c.staticBody_) {
    const PlanarPose p = PlanarPoseOf(t);
    if (rescaled) {
      world_.Detach(&c);
    } else if (!IsAt(*c.staticBody_, p)) {
      c.staticBody_->SetTransform(b2Vec2(p.x, p.y), p.angle);
    }
    return;
  }
  if (!c.owner_) return;
  if (rescaled) {
    world_.Detach(&c);
    return;
  }
  // Moved with its body (a parent of both was written): its place on the body stands.
  if (PlaceOnBodyKept(c)) return;
  // A collider on a child object moved against its body: rebuild its shapes there.
  const PlanarPose at = PlanarPoseOf(t);
  const PlanarPose rel = Relative(PlanarPoseOf(c.owner_->transform()), at);
  const float magnitude = std::max(std::fabs(at.x), std::fabs(at.y));
  if (!NearOnBody(rel.x, c.pose_[0], magnitude) || !NearOnBody(rel.y, c.pose_[1], magnitude) ||
      !NearOnBody(rel.angle, c.pose_[2], 0)) {
    world_.Detach(&c);
    return;
  }
  RememberPlaceOnBody(c);
}

void PhysicsWorld::TransformSync::RememberPlaceOnBody(Collider2D& c) {
  c.placeChain_.clear();
  if (!c.owner_) return;
  const Transform* body = &c.owner_->transform();
  for (const Transform* t = &c.transform(); t && t != body; t = t->parent())
    c.placeChain_.emplace_back(t, t->ownVersion());
}

bool PhysicsWorld::TransformSync::PlaceOnBodyKept(const Collider2D& c) {
  const Transform* body = &c.owner_->transform();
  std::size_t i = 0;
  for (const Transform* t = &c.transform(); t != body; t = t->parent(), ++i) {
    // Below a new parent, or no longer below the body.
    if (!t || i == c.placeChain_.size() || c.placeChain_[i].first != t) return false;
    if (c.placeChain_[i].second != t->ownVersion()) return false;
  }
  return i == c.placeChain_.size();
}

void PhysicsWorld::TransformSync::SortWriteOrder() {
  writeOrder_ = world_.bodies_;
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
  writeOrderDirty_ = false;
}

void PhysicsWorld::TransformSync::Pull() {
  if (writeOrderDirty_) SortWriteOrder();
  bool wrote = false;
  for (Rigidbody2D* rb : writeOrder_)
    if (PullBody(*rb)) wrote = true;
  if (wrote) MarkRidersSynced();
}

bool PhysicsWorld::TransformSync::PullBody(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b || b->GetType() == b2_staticBody) return false;
  Transform& t = rb.transform();
  const b2Vec2& p = b->GetPosition();
  const float angle = b->GetAngle();
  rb.previousStepPosition_ = rb.lastStepPosition_;
  rb.previousStepAngle_ = rb.lastStepAngle_;
  rb.lastStepPosition_ = {p.x, p.y};
  rb.lastStepAngle_ = angle;
  // A body is written when it moved, or when a parent's write moved its transform.
  if (p.x == rb.writtenPosition_.x && p.y == rb.writtenPosition_.y &&
      angle == rb.writtenAngle_ && t.version() == rb.syncedVersion_)
    return false;
  WriteTransform(t, p, angle);
  rb.writtenPosition_ = {p.x, p.y};
  rb.writtenAngle_ = angle;
  rb.syncedVersion_ = t.version();
  return true;
}

void PhysicsWorld::TransformSync::WriteTransform(Transform& t, const b2Vec2& p, float angle) {
  Vector3 position, euler;
  LocalPose(t, p, angle, position, euler);
  t.SetLocalPositionAndEulerAngles(position, euler);
}

void PhysicsWorld::TransformSync::LocalPose(const Transform& t, const b2Vec2& p, float angle,
                                            Vector3& position, Vector3& euler) {
  const float degrees = angle * math::Rad2Deg;
  euler = t.localEulerAngles();
  if (!t.parent()) {
    position = {p.x, p.y, t.localPosition().z};
    euler.z = math::WrapDegrees(degrees);
  } else if (PlanarPose parent; PlainPlanarFrame(*t.parent(), parent)) {
    // The parent frame is a plain turn in the view plane: solve for the local values
    // without the general matrix inverse.
    const PlanarPose local = Relative(parent, {p.x, p.y, 0});
    position = {local.x, local.y, t.localPosition().z};
    euler.z = math::WrapDegrees(degrees - parent.angle * math::Rad2Deg);
  } else {
    position = t.parent()->InverseTransformPoint({p.x, p.y, t.position().z});
    euler.z = math::WrapDegrees(degrees - PlanarAngleDegrees(*t.parent()));
  }
}

void PhysicsWorld::TransformSync::MarkRidersSynced() {
  // The colliders riding on the bodies moved with them, not by game code.
  for (Rigidbody2D* rb : world_.bodies_) {
    if (!rb->body_) continue;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
      if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
        c->syncedVersion_ = c->transform().version();
  }
}

}  // namespace overhill
