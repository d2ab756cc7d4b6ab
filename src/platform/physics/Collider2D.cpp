/*
 * Enters the collider in the physics world while it is enabled and takes it out when disabled or
 * destroyed; Refresh only sets flags for a later rebuild.
 */
#include "Collider2D.h"

#include "PhysicsWorld.h"
#include "Rigidbody2D.h"
#include "platform/engine/GameObject.h"

namespace overhill {

Collider2D::~Collider2D() {
  PhysicsWorld::Get().RemoveCollider(this);
}

void Collider2D::Visit(Fields& f) {
  f("isTrigger", isTrigger)("offset", offset)("friction", friction)("bounciness", bounciness);
  f("density", density);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider2D::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Once attached, a null owner is an answer too: the collider is static.
  if (attached_) return owner_;
  if (!gameObject()) return nullptr;
  return PhysicsWorld::NearestBody(transform(), false);
}

void Collider2D::Refresh() {
  needsRebuild_ = true;
  PhysicsWorld::Get().MarkDirty();
}

}  // namespace overhill
