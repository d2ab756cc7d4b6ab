#pragma once
// Makes the Box2D body of a Rigidbody2D and keeps it in step with the component's fields: type,
// damping, gravity scale, frozen rotation and the mass, which the field sets whatever the
// colliders' densities add up to.
#include <box2d/box2d.h>

#include "PhysicsWorld.h"

namespace overhill {

class PhysicsWorld::BodyBuilder {
 public:
  // Makes the body where the transform is, with the velocity asked for before it existed.
  static void Create(b2World& world, Rigidbody2D& rb);
  // Hands run-time writes of the fields to the body.
  static void ApplyFields(Rigidbody2D& rb);
  // Scales the mass the colliders give the body to the mass field.
  static void ApplyMass(Rigidbody2D& rb);
};

}  // namespace overhill
