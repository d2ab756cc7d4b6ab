#pragma once
// Which fixtures may touch, by the layers of their objects. Box2D's own filter bits hold 16
// layers and ours are 32, so Box2D asks this filter about every new pair instead, and a
// collider's layer is recorded when its fixtures are built or refiltered.
#include <box2d/box2d.h>

#include "Collider2D.h"
#include "PhysicsWorld.h"
#include "platform/engine/GameObject.h"

namespace overhill {

class PhysicsWorld::LayerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  // The layer a collider's fixtures are built with: out of range counts as 0.
  static void RecordBuiltLayer(Collider2D& c);
  // Records the collider's layer (an out-of-range one is reset to 0, with a warning) and makes
  // Box2D ask the filter again about the collider's contacts.
  static void Apply(Collider2D& c);
  // Whether the collider's layer or the layer matrix moved since its fixtures were filtered.
  static bool NeedsApply(const Collider2D& c, bool matrixChanged) {
    return matrixChanged || c.gameObject()->layer != c.builtLayer_;
  }
};

}  // namespace overhill
