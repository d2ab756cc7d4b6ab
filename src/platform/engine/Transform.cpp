/*
 * Keeps local values as the truth and works out world matrices and rotations from them on demand,
 * up through the parents, caching the results. Setters end in Touch(), which raises the versions
 * and drops the caches of the whole subtree, so the next read computes afresh. World setters
 * convert through the parent and store local values. PlaceForDrawing() drops the same caches but
 * leaves the versions alone.
 */
#include "Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "GameObject.h"

namespace overhill {

void Transform::Touch() {
  ++ownVersion_;
  TouchTree();
}

// No early stop as in Invalidate(): descendants' versions must rise on each write, even when their
// caches are already stale.
void Transform::TouchTree() {
  ++version_;
  PoseChanged();
  worldValid_ = rotationValid_ = false;
  for (Transform* c : children_) c->TouchTree();
}

void Transform::Invalidate() {
  if (!worldValid_ && !rotationValid_) return;  // nothing below holds a valid one either
  PoseChanged();
  worldValid_ = rotationValid_ = false;
  for (Transform* c : children_) c->Invalidate();
}

void Transform::PlaceForDrawing(const Vector3& localPosition, const Vector3& localEulerAngles) {
  localPosition_ = localPosition;
  localEuler_ = localEulerAngles;
  // Descendants may hold valid matrices under an invalid ancestor only if the invariant broke;
  // start from this one whatever its own flag says.
  worldValid_ = rotationValid_ = true;
  Invalidate();
}

glm::mat4 Transform::localToWorldMatrix() const {
  if (!worldValid_) {
    const glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) *
                        glm::mat4_cast(localRotation()) * glm::scale(glm::mat4(1), localScale_);
    // Asking the parent first makes its matrix valid too, so a valid matrix never sits under an
    // invalid one.
    world_ = parent_ ? parent_->localToWorldMatrix() * m : m;
    worldValid_ = true;
  }
  return world_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * glm::vec4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1));
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  if (!rotationValid_) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation() : localRotation();
    rotationValid_ = true;
  }
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // With the parent turned 90 degrees about z and q 120 about z, the local turn is 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::DetachChild(Transform* child) { std::erase(children_, child); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Read before the links change: afterwards the same local values would mean another place. Local
  // scale is not adjusted, so the world size can change under a scaled parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  Touch();
  owner_->OnParentChanged();
}

// For "A/B" the first turn matches "A" and leaves "B", the second matches "B" and leaves nothing.
// Among siblings of one name the first wins. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace overhill
