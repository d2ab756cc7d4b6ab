/*
 * Judges each pair by the layers recorded in the colliders, not the objects' current ones, so a
 * layer written at run time counts only after Apply.
 */
#include "LayerFilter.h"

#include "Collider2D.h"
#include "LayerMask.h"
#include "Physics2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace overhill {
namespace {

bool InRange(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

}  // namespace

bool PhysicsWorld::LayerFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
  auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
  if (!a || !b) return true;  // not ours to filter
  // One row is enough because the matrix is symmetric: by default row 0 has bit 10 clear and row
  // 10 is all zero.
  return (static_cast<unsigned>(Physics2D::GetLayerCollisionMask(a->builtLayer_)) >>
          b->builtLayer_) & 1u;
}

void PhysicsWorld::LayerFilter::RecordBuiltLayer(Collider2D& c) {
  const int layer = c.gameObject()->layer;
  c.builtLayer_ = InRange(layer) ? layer : 0;
}

void PhysicsWorld::LayerFilter::Apply(Collider2D& c) {
  int layer = c.gameObject()->layer;
  if (!InRange(layer)) {
    Log::Warningf("{}: layer {} is out of range, using 0", c.name(), layer);
    layer = 0;
    c.gameObject()->layer = 0;
  }
  c.builtLayer_ = layer;
  // The layer must be recorded first, as ShouldCollide reads it when Box2D asks again.
  for (b2Fixture* f : c.fixtures_) f->Refilter();
}

}  // namespace overhill
