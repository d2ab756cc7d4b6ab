/*
 * Replays batches of recorded changes on a plain b2World. Apply carries out one LevelMoves at a
 * time; stepping the world is left to whoever holds world(). Vectors indexed by slot turn the
 * recorded numbers into live Box2D pointers. Each fixture's user data carries its slot + 1, which
 * leads the contact filter to the fixture's layer and lets DestroyBody find the slots to empty.
 */
#pragma once
// A level's world in bare Box2D: a b2World, a contact filter on the 32-layer collision matrix,
// and the recorded moves of the engine's world (LevelMoves.h) carried out with the plain Box2D
// calls a program without the engine would make between its steps. Starting from an empty
// world, it goes through the same bodies, fixtures, joints and motion as the engine's.
#include <box2d/box2d.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "bench/bare/LevelMoves.h"

namespace overhill::bench {

class BareLevelWorld {
 public:
  BareLevelWorld() : filter_(*this) { world_.SetContactFilter(&filter_); }
  // The world points at filter_ and filter_ refers to this object, so a copy would filter by
  // another object's layers.
  BareLevelWorld(const BareLevelWorld&) = delete;
  BareLevelWorld& operator=(const BareLevelWorld&) = delete;

  b2World& world() { return world_; }
  // The body in the slot, or none once destroyed.
  b2Body* body(int slot) const {
    return slot < static_cast<int>(bodies_.size()) ? bodies_[slot] : nullptr;
  }

  // Destruction goes from joints to fixtures to bodies, because destroying a body also empties the
  // slots of its fixtures and joints. Bodies are made before the fixtures and joints that look
  // them up, and moves come last because they may name slots filled in this same batch.
  void Apply(const LevelMoves& m) {
    if (m.gravityChanged) world_.SetGravity(m.gravity);
    if (m.masksChanged) {
      std::copy(m.masks, m.masks + 32, masks_);
      for (b2Fixture* f : fixtures_)
        if (f) f->Refilter();
    }
    for (int j : m.destroyedJoints) world_.DestroyJoint(std::exchange(joints_[j], nullptr));
    for (int f : m.destroyedFixtures) {
      b2Fixture* fixture = std::exchange(fixtures_[f], nullptr);
      fixture->GetBody()->DestroyFixture(fixture);
    }
    for (int b : m.destroyedBodies) DestroyBody(b);
    for (const BodyCopy& c : m.createdBodies) Slot(bodies_, c.slot) = world_.CreateBody(&c.def);
    for (const FixtureCopy& c : m.createdFixtures) CreateFixture(c);
    for (const WheelCopy& c : m.createdJoints) CreateJoint(c);
    for (const FixtureMove& f : m.fixtureMoves) MoveFixture(f);
    for (const BodyMove& b : m.bodyMoves) MoveBody(b);
    for (const MotorMove& j : m.motors) {
      auto* w = static_cast<b2WheelJoint*>(joints_[j.joint]);
      w->EnableMotor(j.enabled);
      w->SetMotorSpeed(j.speed);
      w->SetMaxMotorTorque(j.maxTorque);
      w->SetStiffness(j.stiffness);
      w->SetDamping(j.damping);
    }
  }

 private:
  class LayerFilter : public b2ContactFilter {
   public:
    explicit LayerFilter(const BareLevelWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      const int la = w_.layers_[a->GetUserData().pointer - 1];
      const int lb = w_.layers_[b->GetUserData().pointer - 1];
      if (la < 0 || lb < 0) return true;
      // Bit lb of row la decides. With a row of 10 (binary 1010), layer 1 gives 10 >> 1 = 5, odd,
      // so they collide; layer 2 gives 2, even, so they do not.
      return (static_cast<unsigned>(w_.masks_[la]) >> lb) & 1u;
    }

   private:
    const BareLevelWorld& w_;
  };

  template <typename T>
  static T& Slot(std::vector<T>& v, int slot) {
    // With size 2, slot 4 makes the vector 5 long, the gap holding nulls or zeros. The reference
    // lasts until the next growth.
    if (static_cast<int>(v.size()) <= slot) v.resize(slot + 1);
    return v[slot];
  }

  void DestroyBody(int slot) {
    b2Body* body = std::exchange(bodies_[slot], nullptr);
    // Box2D destroys its fixtures and joints with it.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      fixtures_[f->GetUserData().pointer - 1] = nullptr;
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
      joints_[e->joint->GetUserData().pointer - 1] = nullptr;
    // Last, since the loops above read the body's own lists.
    world_.DestroyBody(body);
  }

  void CreateFixture(const FixtureCopy& c) {
    b2FixtureDef def = c.def;
    def.shape = c.shape.get();
    // The recorded user data is the layer + 1: 5 is stored as layer 4, and 0 as -1. The new
    // fixture's user data takes the slot + 1 instead.
    Slot(layers_, c.slot) = static_cast<int>(c.def.userData.pointer) - 1;
    def.userData.pointer = static_cast<uintptr_t>(c.slot + 1);
    Slot(fixtures_, c.slot) = bodies_[c.body]->CreateFixture(&def);
  }

  void CreateJoint(const WheelCopy& c) {
    b2WheelJointDef def = c.def;
    def.bodyA = bodies_[c.bodyA];
    def.bodyB = bodies_[c.bodyB];
    def.userData.pointer = static_cast<uintptr_t>(c.slot + 1);
    Slot(joints_, c.slot) = world_.CreateJoint(&def);
  }

  void MoveFixture(const FixtureMove& m) {
    b2Fixture* f = fixtures_[m.fixture];
    if (m.what & FixtureMove::kSensor) f->SetSensor(m.sensor);
    if (m.what & FixtureMove::kFriction) f->SetFriction(m.friction);
    if (m.what & FixtureMove::kRestitution) f->SetRestitution(m.restitution);
    // Box2D leaves the body's mass alone here; a changed mass comes as kMass in MoveBody.
    if (m.what & FixtureMove::kDensity) f->SetDensity(m.density);
    if (m.what & FixtureMove::kLayer) {
      layers_[m.fixture] = static_cast<int>(m.layer) - 1;
      f->Refilter();
    }
  }

  // The order matters. SetType and a changed SetFixedRotation recompute the mass, so the recorded
  // mass follows them. Putting a body to sleep zeroes its velocities and forces, so those come
  // later, and a sleeping body ignores a force applied with wake false.
  void MoveBody(const BodyMove& m) {
    b2Body* b = bodies_[m.body];
    if (m.what & BodyMove::kType) b->SetType(m.type);
    if (m.what & BodyMove::kFields) {
      b->SetGravityScale(m.gravityScale);
      b->SetLinearDamping(m.linearDamping);
      b->SetAngularDamping(m.angularDamping);
      b->SetFixedRotation(m.fixedRotation);
      b->SetBullet(m.bullet);
    }
    if (m.what & BodyMove::kMass) b->SetMassData(&m.mass);
    if (m.what & BodyMove::kWake) b->SetAwake(m.awake);
    if (m.what & BodyMove::kSleep) b->SetAwake(true);
    if (m.what & BodyMove::kTransform) b->SetTransform(m.position, m.angle);
    if (m.what & BodyMove::kVelocity) b->SetLinearVelocity(m.velocity);
    if (m.what & BodyMove::kAngularVelocity) b->SetAngularVelocity(m.angularVelocity);
    if (m.what & BodyMove::kForce) b->ApplyForceToCenter(m.force, false);
    if (m.what & BodyMove::kTorque) b->ApplyTorque(m.torque, false);
  }

  b2World world_{b2Vec2(0, 0)};
  int masks_[32] = {};  // masks_[layer]: the layers that layer collides with
  LayerFilter filter_;
  std::vector<b2Body*> bodies_;
  std::vector<b2Fixture*> fixtures_;
  std::vector<b2Joint*> joints_;
  std::vector<int> layers_;  // by fixture slot: -1 for none
};

}  // namespace overhill::bench
