#pragma once
// Turns a collider's shapes into Box2D fixtures on a body, placed at the collider's pose in the
// body's frame and scaled by its transform, and keeps the fixtures' material in step with the
// collider's fields.
#include <box2d/box2d.h>

#include <vector>

#include "Collider2D.h"
#include "PhysicsWorld.h"

namespace overhill {

class PhysicsWorld::FixtureBuilder {
 public:
  // Builds the fixtures at the pose recorded in the collider and records the fields built.
  static void Build(Collider2D& c, b2Body& body);
  // Whether isTrigger, friction, bounciness or density was written since handed over.
  static bool MaterialChanged(const Collider2D& c) {
    return c.isTrigger != c.builtTrigger_ || c.friction != c.builtFriction_ ||
           c.bounciness != c.builtBounciness_ || c.density != c.builtDensity_;
  }
  // Hands run-time writes of isTrigger, friction, bounciness and density to the fixtures.
  static void ApplyMaterial(Collider2D& c);
  // Whether the shapes must be built again (offset, shape fields or an explicit refresh).
  static bool ShapesChanged(const Collider2D& c) {
    return c.needsRebuild_ || c.offset != c.builtOffset_ || c.ShapeFieldsChanged();
  }

 private:
  FixtureBuilder(Collider2D& c, b2Body& body);
  void Add(const ColliderShape& s);
  void AddCircle(const ColliderShape& s);
  void AddPolygon(const ColliderShape& s);
  void AddChain(const ColliderShape& s);
  void Create(const b2Shape& shape);
  // A point of the collider's frame in the body's frame.
  b2Vec2 Place(Vector2 p) const;

  Collider2D& collider_;
  b2Body& body_;
  b2FixtureDef def_;
  float x_, y_, cos_, sin_, scaleX_, scaleY_;
  bool mirrored_;  // a negative scale turns the winding of the points
};

}  // namespace overhill
