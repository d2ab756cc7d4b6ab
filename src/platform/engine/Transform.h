#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
// Rotation is kept as Euler angles in degrees (applied Z, X, Y) so that a tween of the angles,
// or the physics writing z alone, never disturbs the other two.
#include <string_view>
#include <vector>

#include "Math.h"

namespace overhill {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Local values.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; Touch(); }
  const Vector3& localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(const Vector3& e) { localEuler_ = e; Touch(); }
  // Both at once, counted as one write.
  void SetLocalPositionAndEulerAngles(const Vector3& p, const Vector3& e) {
    localPosition_ = p;
    localEuler_ = e;
    Touch();
  }
  Quaternion localRotation() const { return math::EulerToQuat(localEuler_); }
  void SetLocalRotation(const Quaternion& q) { localEuler_ = math::QuatToEuler(q); Touch(); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }

  // World values.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return math::QuatToEuler(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(math::EulerToQuat(e)); }
  Vector3 lossyScale() const;
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  glm::mat4 localToWorldMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world position when worldPositionStays, as an editor drag would.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(i); }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path "A/B"; the child may be inactive.
  Transform* Find(std::string_view nameOrPath) const;
  Transform* root();
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform* other) const;

  // Bumped on every write; the physics uses it to see transforms that game code moved.
  unsigned version() const { return version_; }
  // Bumped on writes of this transform's own values or parent, not on writes up its
  // hierarchy: while it holds, the transform sits where it sat on its parent.
  unsigned ownVersion() const { return ownVersion_; }
  // Changes whenever the world matrix may have changed (a write here or up the hierarchy, or
  // a placement for drawing): what is worked out from localToWorldMatrix() may be kept while
  // it holds.
  unsigned poseStamp() const { return poseStamp_; }
  // Asks to hear, once, when the world matrix next changes (as poseStamp() would): drawing
  // files still shapes by where they stand and must learn when one moves without looking at
  // every shape each frame. The listener is told the transform; watching again re-arms it.
  void WatchPose() { poseWatched_ = true; }
  static inline void (*poseListener)(Transform&) = nullptr;

  // Drawing only: puts the transform where it is drawn at the frame's time (or back where it
  // was) without counting as a write, so the version stays and neither the physics nor game
  // code sees a move. The caller restores the values it read before drawing.
  void PlaceForDrawing(const Vector3& localPosition, const Vector3& localEulerAngles);

 private:
  friend class GameObject;
  friend class World;
  // A write of this transform: its own version, and the versions and cached values of it and
  // its descendants.
  void Touch();
  void TouchTree();
  void PoseChanged() {
    ++poseStamp_;
    if (poseWatched_) {
      poseWatched_ = false;
      if (poseListener) poseListener(*this);
    }
  }
  // The cached world matrices and rotations of this transform and its descendants are stale.
  void Invalidate();
  void DetachChild(Transform* child);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Vector3 localEuler_{0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  unsigned version_ = 0;
  unsigned ownVersion_ = 0;
  unsigned poseStamp_ = 0;
  bool poseWatched_ = false;
  // The world matrix, kept until this transform or one up its hierarchy changes. Whenever a
  // transform's matrix is valid so are its ancestors', so an invalid one has no valid
  // descendants.
  mutable glm::mat4 world_{1};
  mutable bool worldValid_ = false;
  // The world rotation, kept the same way.
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool rotationValid_ = false;
};

}  // namespace overhill
