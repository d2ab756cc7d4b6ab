#pragma once
// The base of every 2D collider. A collider belongs to the nearest enabled Rigidbody2D on its
// object or up the hierarchy; with none it is static and follows its transform. A trigger
// collider (isTrigger) touches nothing but reports OnTriggerEnter2D; a disabled collider takes
// no part in the step until enabled again.
//
// Geometry is in the collider's own frame: the transform's position, z rotation and x/y scale
// place it (x and y rotations are drawing-only flips and are ignored). Writing isTrigger,
// friction, bounciness, density, offset, a circle's radius or a box's size at run time takes
// effect at the next step; changed point lists (polygons, edges) take effect after Refresh().
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

class b2Fixture;
class b2Body;

namespace overhill {

class Rigidbody2D;

// A shape handed to the physics world, in the collider's frame (offset included, not scaled).
struct ColliderShape {
  enum class Kind { Circle, Polygon, Chain };
  Kind kind = Kind::Circle;
  Vector2 center{0, 0};          // circles
  float radius = 0;              // circles; a polygon's rounded skin
  std::vector<Vector2> points;   // polygons (convex, counter-clockwise) and chains
};

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vector2 offset{0, 0};
  float friction = 0.4f;
  float bounciness = 0;
  float density = 1;  // shares the body's mass out among its colliders

  ~Collider2D() override;
  void Visit(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // The body this collider moves with, or none for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Rebuilds the shapes from the current fields at the next step.
  void Refresh();

  // The shapes of this collider (PhysicsWorld builds fixtures from them).
  virtual void Shapes(std::vector<ColliderShape>& out) const = 0;

 protected:
  Collider2D() = default;
  // True when a shape field changed since the shapes were built (cheap checks only).
  virtual bool ShapeFieldsChanged() const { return false; }
  virtual void RememberShapeFields() {}

 private:
  friend class PhysicsWorld;
  std::vector<b2Fixture*> fixtures_;
  b2Body* staticBody_ = nullptr;   // its own static body when no Rigidbody2D holds it
  Rigidbody2D* owner_ = nullptr;
  bool attached_ = false;
  bool needsRebuild_ = false;
  int builtLayer_ = -1;
  unsigned syncedVersion_ = 0;
  // The collider's pose in its body's frame when built: x, y, angle (radians), scale x, y.
  float pose_[5] = {0, 0, 0, 1, 1};
  // The transforms from the collider's up to its body's (not included) and their own
  // versions, when its place on the body was last worked out.
  std::vector<std::pair<const Transform*, unsigned>> placeChain_;
  // The base fields as built.
  bool builtTrigger_ = false;
  Vector2 builtOffset_{0, 0};
  float builtFriction_ = 0.4f, builtBounciness_ = 0, builtDensity_ = 1;
};

}  // namespace overhill
