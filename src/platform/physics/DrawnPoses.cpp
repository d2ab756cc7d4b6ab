/*
 * Moves body transforms to poses between their last two steps for drawing, then puts the saved
 * local poses back. Each Place needs its Restore before the next Place, which clears the saved
 * poses.
 */
#include "DrawnPoses.h"

#include <algorithm>

#include "Rigidbody2D.h"
#include "TransformSync.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Transform.h"

namespace overhill {

void PhysicsWorld::DrawnPoses::Place() {
  saved_.clear();
  const float t = Frame::interpolation();
  // Sorts a copy, leaving the world's own order alone.
  order_ = world_.bodies_;
  std::stable_sort(order_.begin(), order_.end(),
                   [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
  for (Rigidbody2D* rb : order_) {
    const b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody) continue;
    Transform& tr = rb->transform();
    // Moved by game code since the step: drawn where it was put.
    if (tr.version() != rb->syncedVersion_) continue;
    if (rb->previousStepPosition_ == rb->lastStepPosition_ &&
        rb->previousStepAngle_ == rb->lastStepAngle_)
      continue;
    // Between x = 1.0 and 1.2, a t of 0.5 draws the body at 1.1.
    const Vector2 at = math::LerpUnclamped(rb->previousStepPosition_, rb->lastStepPosition_, t);
    const float angle = math::LerpUnclamped(rb->previousStepAngle_, rb->lastStepAngle_, t);
    Vector3 position, euler;
    // The local pose depends on the parent's, hence the sorting by depth.
    TransformSync::LocalPose(tr, b2Vec2(at.x, at.y), angle, position, euler);
    saved_.push_back({&tr, tr.localPosition(), tr.localEulerAngles()});
    tr.PlaceForDrawing(position, euler);
  }
}

void PhysicsWorld::DrawnPoses::Restore() {
  // Undone in reverse, children before parents.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
    it->transform->PlaceForDrawing(it->localPosition, it->localEuler);
  saved_.clear();
}

}  // namespace overhill
