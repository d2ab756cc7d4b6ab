#pragma once
// What a level's Box2D world went through between two of its steps, as the Box2D calls that
// make the same change: bodies, fixtures and wheel joints made and destroyed, bodies put,
// woken, retyped, pushed (velocities, forces, torques), masses and motors set, the layer
// collision matrix changed. Recorded from
// the engine's world (LevelMovesRecorder), replayed in a bare world (BareLevelWorld), so both
// worlds go through the same states with the calls a bare Box2D program would make.
//
// Bodies, fixtures and joints are named by slot: the order they were first seen in.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace overhill::bench {

// A shape kept apart from the fixture it was read from (chains own their vertices).
inline std::shared_ptr<const b2Shape> CopyShape(const b2Shape& shape) {
  switch (shape.GetType()) {
    case b2Shape::e_circle: return std::make_shared<b2CircleShape>(static_cast<const b2CircleShape&>(shape));
    case b2Shape::e_edge: return std::make_shared<b2EdgeShape>(static_cast<const b2EdgeShape&>(shape));
    case b2Shape::e_polygon: return std::make_shared<b2PolygonShape>(static_cast<const b2PolygonShape&>(shape));
    case b2Shape::e_chain: {
      const auto& from = static_cast<const b2ChainShape&>(shape);
      auto chain = std::make_shared<b2ChainShape>();
      chain->CreateChain(from.m_vertices, from.m_count, from.m_prevVertex, from.m_nextVertex);
      chain->m_radius = from.m_radius;
      return chain;
    }
    default: return nullptr;
  }
}

struct FixtureCopy {
  int slot = 0;
  int body = 0;
  std::shared_ptr<const b2Shape> shape;
  b2FixtureDef def;  // without the shape; userData holds the layer + 1 (0: none)
  int order = 0;     // fixtures made between the same two steps are made in this order
};

struct BodyCopy {
  int slot = 0;
  b2BodyDef def;
};

struct WheelCopy {
  int slot = 0;
  int bodyA = 0, bodyB = 0;
  b2WheelJointDef def;  // without the bodies
};

// One body's changes; `what` says which of the values hold.
struct BodyMove {
  enum : unsigned {
    kType = 1, kSleep = 2, kWake = 4, kTransform = 8, kVelocity = 16, kAngularVelocity = 32,
    kForce = 64, kTorque = 128, kMass = 256, kFields = 512
  };
  int body = 0;
  unsigned what = 0;
  b2BodyType type = b2_staticBody;
  bool awake = false;
  float gravityScale = 1, linearDamping = 0, angularDamping = 0;
  bool fixedRotation = false, bullet = false;
  b2Vec2 position{0, 0};
  float angle = 0;
  b2Vec2 velocity{0, 0};
  float angularVelocity = 0;
  b2Vec2 force{0, 0};
  float torque = 0;
  b2MassData mass{};
};

struct FixtureMove {
  enum : unsigned { kSensor = 1, kFriction = 2, kRestitution = 4, kDensity = 8, kLayer = 16 };
  int fixture = 0;
  unsigned what = 0;
  bool sensor = false;
  float friction = 0, restitution = 0, density = 0;
  uintptr_t layer = 0;
};

struct MotorMove {
  int joint = 0;
  bool enabled = false;
  float speed = 0, maxTorque = 0, stiffness = 0, damping = 0;
};

struct LevelMoves {
  std::vector<int> destroyedJoints, destroyedFixtures, destroyedBodies;
  std::vector<BodyCopy> createdBodies;       // in the order they were made
  std::vector<FixtureCopy> createdFixtures;  // likewise
  std::vector<WheelCopy> createdJoints;
  std::vector<FixtureMove> fixtureMoves;
  std::vector<BodyMove> bodyMoves;
  std::vector<MotorMove> motors;
  bool gravityChanged = false;
  b2Vec2 gravity{0, 0};
  bool masksChanged = false;  // the layer collision matrix: every fixture is filtered again
  int masks[32] = {};
};

}  // namespace overhill::bench
