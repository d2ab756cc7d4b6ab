/*
 * Turns the difference between two looks at a Box2D world into a LevelMoves. BeforeStep walks the
 * world's bodies, their fixtures and the wheel joints, matches them by address against maps that
 * hold each one's slot and last known state, and writes down what is new, gone or changed.
 * AfterStep then stores the bodies as the step left them. Both are needed around every step, in
 * that order: without AfterStep, the motion Box2D itself produced would be recorded as moves of
 * the program.
 */
#pragma once
// Records the moves of a Box2D world between its steps (LevelMoves.h): called just before and
// just after each of its steps, it compares the world with how the last step left it. What
// differs is what the program around the world did: made or destroyed things, put bodies,
// woke them, set velocities, applied forces and torques, turned motors.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/bare/LevelMoves.h"

namespace overhill::bench {

namespace detail {

// Box2D keeps a body's pending force and torque, its sleep time and a fixture's broad-phase
// proxies to itself; an explicit template instantiation may name private members, so the
// recorder can read them.
template <typename Tag, typename Tag::type Member>
struct PrivateMember {
  // Instantiating the template defines this friend in the enclosing namespace. The tag argument
  // picks the overload, and argument-dependent lookup finds it through the declaration inside the
  // tag, so Get(BodyForce{}) yields the pointer to m_force.
  friend typename Tag::type Get(Tag) { return Member; }
};
// The type in each tag has to match Box2D's own field exactly, or the instantiations below do not
// compile.
struct BodyForce { using type = b2Vec2 b2Body::*; friend type Get(BodyForce); };
struct BodyTorque { using type = float b2Body::*; friend type Get(BodyTorque); };
struct BodySleepTime { using type = float b2Body::*; friend type Get(BodySleepTime); };
template struct PrivateMember<BodyForce, &b2Body::m_force>;
template struct PrivateMember<BodyTorque, &b2Body::m_torque>;
template struct PrivateMember<BodySleepTime, &b2Body::m_sleepTime>;
struct FixtureProxies { using type = b2FixtureProxy* b2Fixture::*; friend type Get(FixtureProxies); };
struct FixtureProxyCount { using type = int32 b2Fixture::*; friend type Get(FixtureProxyCount); };
template struct PrivateMember<FixtureProxies, &b2Fixture::m_proxies>;
template struct PrivateMember<FixtureProxyCount, &b2Fixture::m_proxyCount>;

}  // namespace detail

// One recorder follows one world for its whole life: slots, known states and the first-call flag
// all belong to that world's history.
class LevelMovesRecorder {
 public:
  // `layerOf` names a fixture's layer (-1: none), kept with the fixture for the contact filter;
  // `masksOf` reads the layer collision matrix (masks[layer]: the layers it collides with).
  using LayerOf = int (*)(b2Fixture&);
  using MasksOf = void (*)(int (&masks)[32]);
  LevelMovesRecorder(LayerOf layerOf, MasksOf masksOf) : layerOf_(layerOf), masksOf_(masksOf) {}

  // Just before a step: what changed since the last one.
  LevelMoves BeforeStep(b2World& world) {
    LevelMoves m;
    // The first call reports gravity and masks even when they equal the defaults here, so a replay
    // always starts from stated values.
    if (world.GetGravity().x != gravity_.x || world.GetGravity().y != gravity_.y || first_) {
      gravity_ = world.GetGravity();
      m.gravityChanged = true;
      m.gravity = gravity_;
    }
    int masks[32];
    masksOf_(masks);
    if (first_ || !std::equal(masks, masks + 32, masks_)) {
      std::copy(masks, masks + 32, masks_);
      m.masksChanged = true;
      std::copy(masks, masks + 32, m.masks);
    }
    first_ = false;
    // Raised before the walks: whatever they meet gets the new number, and an entry still holding
    // an older one was not met this time.
    ++generation_;
    // Bodies go first, because RecordJoints names a joint's two bodies by the slots given out
    // here.
    RecordBodies(world, m);
    RecordJoints(world, m);
    return m;
  }

  // Every body's slot and position.
  std::vector<std::pair<int, b2Vec2>> Positions(b2World& world) const {
    // A body made since the last BeforeStep has no slot yet and is left out.
    std::vector<std::pair<int, b2Vec2>> out;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
      if (auto seen = bodies_.find(b); seen != bodies_.end())
        out.emplace_back(seen->second.slot, b->GetPosition());
    return out;
  }

  // Just after a step: the state the next moves are told against.
  void AfterStep(b2World& world) {
    // Only bodies are read again, since the step itself moves them but leaves friction, layers and
    // motor settings as they were.
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
      if (auto seen = bodies_.find(b); seen != bodies_.end()) seen->second.state = StateOf(*b);
  }

 private:
  struct BodyState {
    b2BodyType type = b2_staticBody;
    b2Vec2 position{0, 0};
    float angle = 0;
    b2Vec2 velocity{0, 0};
    float angularVelocity = 0;
    bool awake = false;
    // Box2D's count of how long the body has been at rest; RecordBody reads a drop in it as a call
    // to wake the body.
    float sleepTime = 0;
    b2MassData mass{};
    float gravityScale = 1, linearDamping = 0, angularDamping = 0;
    bool fixedRotation = false, bullet = false;
  };
  struct SeenBody {
    int slot = -1;
    // Compared along with the address, since Box2D may give a destroyed body's memory to a new
    // one.
    uintptr_t user = 0;
    unsigned generation = 0;
    BodyState state;
  };
  struct SeenFixture {
    int slot = -1;
    int body = -1;
    uintptr_t user = 0;
    unsigned generation = 0;
    FixtureMove state;
  };
  struct SeenJoint {
    int slot = -1;
    int bodyA = -1, bodyB = -1;
    unsigned generation = 0;
    MotorMove state;
  };

  static BodyState StateOf(b2Body& b) {
    BodyState s;
    s.type = b.GetType();
    s.position = b.GetPosition();
    s.angle = b.GetAngle();
    s.velocity = b.GetLinearVelocity();
    s.angularVelocity = b.GetAngularVelocity();
    s.awake = b.IsAwake();
    s.sleepTime = b.*Get(detail::BodySleepTime{});
    // The inertia is taken about the body's origin, which is also what SetMassData expects, so the
    // value can be replayed unchanged.
    b.GetMassData(&s.mass);
    s.gravityScale = b.GetGravityScale();
    s.linearDamping = b.GetLinearDamping();
    s.angularDamping = b.GetAngularDamping();
    s.fixedRotation = b.IsFixedRotation();
    s.bullet = b.IsBullet();
    return s;
  }

  FixtureMove FixtureStateOf(b2Fixture& f) const {
    FixtureMove s;
    s.sensor = f.IsSensor();
    s.friction = f.GetFriction();
    s.restitution = f.GetRestitution();
    s.density = f.GetDensity();
    // Shifted by one so that 0 can mean no layer: -1 becomes 0 and layer 4 becomes 5.
    s.layer = static_cast<uintptr_t>(layerOf_(f) + 1);
    return s;
  }

  static MotorMove MotorOf(b2WheelJoint& j) {
    MotorMove s;
    s.enabled = j.IsMotorEnabled();
    s.speed = j.GetMotorSpeed();
    s.maxTorque = j.GetMaxMotorTorque();
    s.stiffness = j.GetStiffness();
    s.damping = j.GetDamping();
    return s;
  }

  // Works in passes: mark the known bodies, drop the ones not met, give slots to the new ones,
  // then compare every body and its fixtures. Dropping comes before adding so that a new body at a
  // reused address gets a fresh entry, not the old body's slot and state.
  void RecordBodies(b2World& world, LevelMoves& m) {
    // Box2D puts what is made at the head of its lists: walked backwards, oldest first.
    std::vector<b2Body*> list;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) list.push_back(b);
    std::vector<b2Body*> fresh;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      b2Body* b = *it;
      auto found = bodies_.find(b);
      if (found != bodies_.end() && found->second.user == b->GetUserData().pointer) {
        found->second.generation = generation_;
      } else {
        fresh.push_back(b);
      }
    }
    // What was not seen again was destroyed, its fixtures and joints with it.
    for (auto it = bodies_.begin(); it != bodies_.end();) {
      if (it->second.generation == generation_) { ++it; continue; }
      const int slot = it->second.slot;
      m.destroyedBodies.push_back(slot);
      // These are forgotten without being listed as destroyed, because the replay's DestroyBody
      // takes them along with the body; listing them too would destroy them twice.
      std::erase_if(fixtures_, [slot](const auto& f) { return f.second.body == slot; });
      std::erase_if(joints_, [slot](const auto& j) { return j.second.bodyA == slot || j.second.bodyB == slot; });
      it = bodies_.erase(it);
    }
    for (b2Body* b : fresh) {
      SeenBody& seen = bodies_[b];
      seen = {nextBody_++, b->GetUserData().pointer, generation_, BodyState{}};
      BodyCopy copy;
      copy.slot = seen.slot;
      copy.def.type = b->GetType();
      copy.def.position = b->GetPosition();
      copy.def.angle = b->GetAngle();
      copy.def.linearVelocity = b->GetLinearVelocity();
      copy.def.angularVelocity = b->GetAngularVelocity();
      copy.def.linearDamping = b->GetLinearDamping();
      copy.def.angularDamping = b->GetAngularDamping();
      copy.def.gravityScale = b->GetGravityScale();
      copy.def.fixedRotation = b->IsFixedRotation();
      copy.def.bullet = b->IsBullet();
      copy.def.awake = b->IsAwake();
      copy.def.enabled = b->IsEnabled();
      copy.def.allowSleep = b->IsSleepingAllowed();
      m.createdBodies.push_back(copy);
      // Told against the body as made: its mass and forces still to come.
      BodyState& s = seen.state;
      s = StateOf(*b);
      // The body definition carries no mass, so comparing against zero makes RecordBody report a
      // dynamic body's real one. The zero sleep time below keeps a new body from looking freshly
      // woken.
      s.mass = b2MassData{};
      s.sleepTime = 0;
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      SeenBody& seen = bodies_[*it];
      const bool fixturesChanged = RecordFixtures(**it, seen.slot, m);
      RecordBody(**it, seen, fixturesChanged, m);
    }
    // Fixtures made together were made in the order of their places in the broad-phase tree
    // (a growing tree hands out places in turn), and the tree's shape depends on that order.
    std::stable_sort(m.createdFixtures.begin(), m.createdFixtures.end(),
                     [](const FixtureCopy& a, const FixtureCopy& b) { return a.order < b.order; });
  }

  static int TreeOrder(b2Fixture& f) {
    // A fixture has no proxies while its body is disabled; it sorts after those that have a place
    // in the tree.
    if (f.*Get(detail::FixtureProxyCount{}) == 0) return std::numeric_limits<int>::max();
    return (f.*Get(detail::FixtureProxies{}))[0].proxyId;
  }

  // Whether the body's fixtures changed.
  bool RecordFixtures(b2Body& b, int bodySlot, LevelMoves& m) {
    std::vector<b2Fixture*> list;
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) list.push_back(f);
    bool changed = false;
    std::vector<b2Fixture*> fresh;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      b2Fixture* f = *it;
      auto found = fixtures_.find(f);
      // A fixture counts as the same one only if address, body and user data all agree. Otherwise
      // it is treated as new.
      if (found != fixtures_.end() && found->second.body == bodySlot &&
          found->second.user == f->GetUserData().pointer) {
        found->second.generation = generation_;
        RecordFixture(*f, found->second, m);
      } else {
        fresh.push_back(f);
      }
    }
    for (auto it = fixtures_.begin(); it != fixtures_.end();) {
      // The map holds the fixtures of all bodies, so those of other bodies are passed over here
      // and judged in their own body's turn.
      if (it->second.body != bodySlot || it->second.generation == generation_) { ++it; continue; }
      m.destroyedFixtures.push_back(it->second.slot);
      it = fixtures_.erase(it);
      changed = true;
    }
    for (b2Fixture* f : fresh) {
      // Box2D gave a destroyed fixture's memory to this one.
      if (auto old = fixtures_.find(f); old != fixtures_.end())
        m.destroyedFixtures.push_back(old->second.slot);
      SeenFixture& seen = fixtures_[f];
      seen = {nextFixture_++, bodySlot, f->GetUserData().pointer, generation_, FixtureStateOf(*f)};
      FixtureCopy copy;
      copy.slot = seen.slot;
      copy.body = bodySlot;
      // A copy, so that the recorded moves stay usable after the world's fixture is gone.
      copy.shape = CopyShape(*f->GetShape());
      copy.order = TreeOrder(*f);
      copy.def.friction = f->GetFriction();
      copy.def.restitution = f->GetRestitution();
      copy.def.restitutionThreshold = f->GetRestitutionThreshold();
      copy.def.density = f->GetDensity();
      copy.def.isSensor = f->IsSensor();
      copy.def.filter = f->GetFilterData();
      // The layer + 1 takes the place of the program's own user data, which would mean nothing in
      // the replay.
      copy.def.userData.pointer = seen.state.layer;
      m.createdFixtures.push_back(copy);
      changed = true;
    }
    return changed;
  }

  void RecordFixture(b2Fixture& f, SeenFixture& seen, LevelMoves& m) {
    FixtureMove now = FixtureStateOf(f);
    now.fixture = seen.slot;
    const FixtureMove& was = seen.state;
    if (now.sensor != was.sensor) now.what |= FixtureMove::kSensor;
    if (now.friction != was.friction) now.what |= FixtureMove::kFriction;
    if (now.restitution != was.restitution) now.what |= FixtureMove::kRestitution;
    if (now.density != was.density) now.what |= FixtureMove::kDensity;
    if (now.layer != was.layer) now.what |= FixtureMove::kLayer;
    if (!now.what) return;
    // The move carries all the values, but only those flagged in `what` are applied.
    m.fixtureMoves.push_back(now);
    seen.state = now;
    seen.state.what = 0;
  }

  static void RecordBody(b2Body& b, SeenBody& seen, bool fixturesChanged, LevelMoves& m) {
    const BodyState now = StateOf(b);
    const BodyState& was = seen.state;
    BodyMove move;
    move.body = seen.slot;
    move.type = now.type;
    move.awake = now.awake;
    move.position = now.position;
    move.angle = now.angle;
    move.velocity = now.velocity;
    move.angularVelocity = now.angularVelocity;
    move.mass = now.mass;
    move.gravityScale = now.gravityScale;
    move.linearDamping = now.linearDamping;
    move.angularDamping = now.angularDamping;
    move.fixedRotation = now.fixedRotation;
    move.bullet = now.bullet;
    if (now.type != was.type) move.what |= BodyMove::kType;
    if (now.gravityScale != was.gravityScale || now.linearDamping != was.linearDamping ||
        now.angularDamping != was.angularDamping || now.fixedRotation != was.fixedRotation ||
        now.bullet != was.bullet)
      move.what |= BodyMove::kFields;
    // Fixture, type and rotation changes make Box2D recompute the mass, so it is sent again even
    // when it compares equal. Say a body's mass was set to 3, then a fixture was added and 3 set
    // again: both looks read 3, yet the replay, adding the fixture, would work out its own mass
    // from the densities. Only dynamic bodies take a set mass.
    if (now.type == b2_dynamicBody &&
        (fixturesChanged || (move.what & (BodyMove::kType | BodyMove::kFields)) ||
         now.mass.mass != was.mass.mass || now.mass.I != was.mass.I ||
         now.mass.center.x != was.mass.center.x || now.mass.center.y != was.mass.center.y))
      move.what |= BodyMove::kMass;
    // A changed flag is sent either way, waking or sleeping. If the body was awake both times but
    // its sleep time fell, say from 0.3 to 0, something woke it again between the steps, and the
    // replay must restart that count too.
    if (now.awake != was.awake) move.what |= BodyMove::kWake;
    else if (now.awake && now.sleepTime < was.sleepTime) move.what |= BodyMove::kSleep;
    if (now.position.x != was.position.x || now.position.y != was.position.y || now.angle != was.angle)
      move.what |= BodyMove::kTransform;
    if (now.velocity.x != was.velocity.x || now.velocity.y != was.velocity.y)
      move.what |= BodyMove::kVelocity;
    if (now.angularVelocity != was.angularVelocity) move.what |= BodyMove::kAngularVelocity;
    // These are the pending totals, not differences: with Box2D's automatic clearing on, a step
    // ends with both at zero, so what is here was applied since.
    move.force = b.*Get(detail::BodyForce{});
    move.torque = b.*Get(detail::BodyTorque{});
    if (move.force.x != 0 || move.force.y != 0) move.what |= BodyMove::kForce;
    if (move.torque != 0) move.what |= BodyMove::kTorque;
    // Stored only after the comparisons, because `was` refers to this same state.
    seen.state = now;
    if (move.what) m.bodyMoves.push_back(move);
  }

  void RecordJoints(b2World& world, LevelMoves& m) {
    std::vector<b2Joint*> list;
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext())
      if (j->GetType() == e_wheelJoint) list.push_back(j);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      auto* w = static_cast<b2WheelJoint*>(*it);
      // Relies on RecordBodies having just entered every body of the world; an unknown one would
      // be added here with slot -1.
      const int a = bodies_[w->GetBodyA()].slot, b = bodies_[w->GetBodyB()].slot;
      auto found = joints_.find(w);
      // The body slots are part of the match because a new joint may sit at an old one's address.
      if (found != joints_.end() && found->second.bodyA == a && found->second.bodyB == b) {
        found->second.generation = generation_;
        MotorMove now = MotorOf(*w);
        now.joint = found->second.slot;
        const MotorMove& was = found->second.state;
        if (now.enabled != was.enabled || now.speed != was.speed || now.maxTorque != was.maxTorque ||
            now.stiffness != was.stiffness || now.damping != was.damping) {
          m.motors.push_back(now);
          found->second.state = now;
        }
        continue;
      }
      SeenJoint& seen = joints_[w];
      seen = {nextJoint_++, a, b, generation_, MotorOf(*w)};
      WheelCopy copy;
      copy.slot = seen.slot;
      copy.bodyA = a;
      copy.bodyB = b;
      copy.def.collideConnected = w->GetCollideConnected();
      copy.def.localAnchorA = w->GetLocalAnchorA();
      copy.def.localAnchorB = w->GetLocalAnchorB();
      copy.def.localAxisA = w->GetLocalAxisA();
      copy.def.enableLimit = w->IsLimitEnabled();
      copy.def.lowerTranslation = w->GetLowerLimit();
      copy.def.upperTranslation = w->GetUpperLimit();
      // The motor and spring settings travel in the definition, so a new joint needs no MotorMove
      // in the same batch.
      copy.def.enableMotor = w->IsMotorEnabled();
      copy.def.maxMotorTorque = w->GetMaxMotorTorque();
      copy.def.motorSpeed = w->GetMotorSpeed();
      copy.def.stiffness = w->GetStiffness();
      copy.def.damping = w->GetDamping();
      m.createdJoints.push_back(copy);
    }
    for (auto it = joints_.begin(); it != joints_.end();) {
      if (it->second.generation == generation_) { ++it; continue; }
      // Joints that went with a destroyed body were already erased in RecordBodies, so those
      // listed here had both bodies survive.
      m.destroyedJoints.push_back(it->second.slot);
      it = joints_.erase(it);
    }
  }

  LayerOf layerOf_;
  MasksOf masksOf_;
  int masks_[32] = {};
  // The keys serve for lookup only and are never followed, as they may point at things already
  // destroyed.
  std::unordered_map<b2Body*, SeenBody> bodies_;
  std::unordered_map<b2Fixture*, SeenFixture> fixtures_;
  std::unordered_map<b2Joint*, SeenJoint> joints_;
  // These only count up, so the slot of something destroyed is never given out again.
  int nextBody_ = 0, nextFixture_ = 0, nextJoint_ = 0;
  unsigned generation_ = 0;
  b2Vec2 gravity_{0, 0};
  bool first_ = true;
};

}  // namespace overhill::bench
