#pragma once
// Keeps transforms and Box2D bodies in step around the physics step. Before it, what game code
// moved wins: bodies are set where their transforms are, static colliders follow theirs, and a
// collider moved against its body is detached to be rebuilt there. After it, what the step
// moved wins: each moving body is written to its transform, parents before children.
#include <box2d/box2d.h>

#include <vector>

#include "PhysicsWorld.h"

namespace overhill {

struct PlanarPose;

class PhysicsWorld::TransformSync {
 public:
  explicit TransformSync(PhysicsWorld& world) : world_(world) {}

  // Transforms moved by game code since the last step, handed to the bodies and colliders.
  void Push();
  // The bodies the step moved, written to their transforms.
  void Pull();
  // A body joined, left or was made: the write order is sorted again.
  void BodiesChanged() { writeOrderDirty_ = true; }
  void Clear();
  // The local position and Euler angles that put the transform at the planar pose (angle in
  // radians), its z and its flips kept.
  static void LocalPose(const Transform& t, const b2Vec2& position, float angle,
                        Vector3& localPosition, Vector3& localEuler);
  // Notes the transforms that place a collider on its body, as they stand.
  static void RememberPlaceOnBody(Collider2D& c);

 private:
  // A body or collider whose transform moved since it was last synced.
  void PushBody(Rigidbody2D& rb);
  void PushCollider(Collider2D& c);
  // Whether nothing from the collider's transform up to its body's was written since its
  // place on the body was last worked out.
  static bool PlaceOnBodyKept(const Collider2D& c);
  void SortWriteOrder();
  // False when the body did not move and its transform is as last written.
  bool PullBody(Rigidbody2D& rb);
  static void WriteTransform(Transform& t, const b2Vec2& position, float angle);
  void MarkRidersSynced();

  PhysicsWorld& world_;
  std::vector<Rigidbody2D*> writeOrder_;  // the world's bodies, parents before children
  bool writeOrderDirty_ = false;
};

}  // namespace overhill
