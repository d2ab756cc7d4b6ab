#include "PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "Collider2D.h"
#include "Physics2D.h"
#include "Rigidbody2D.h"
#include "WheelJoint2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace overhill {
namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// The nearest enabled body on the collider's object or up the hierarchy.
Rigidbody2D* FindOwner(const Collider2D* c) {
  for (const Transform* t = &c->transform(); t; t = t->parent()) {
    for (Rigidbody2D* rb : t->gameObject()->GetComponents<Rigidbody2D>())
      if (rb->body() && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

// Where a child frame sits in a parent frame (angles in radians).
struct Pose {
  float x = 0, y = 0, angle = 0;
};
Pose Relative(const Pose& parent, const Pose& child) {
  const float c = std::cos(parent.angle), s = std::sin(parent.angle);
  const float dx = child.x - parent.x, dy = child.y - parent.y;
  return {c * dx + s * dy, -s * dx + c * dy, child.angle - parent.angle};
}
Pose PoseOf(const Transform& t) {
  const Vector2 p = PhysicsWorld::PlanarPosition(t);
  return {p.x, p.y, PhysicsWorld::PlanarAngleDegrees(t) * math::Deg2Rad};
}

// The planar pose of a frame whose chain up to the root turns only about z at unit scale;
// false when a flip, a tilt or a scale is in the chain.
bool PlanarFrame(const Transform& t, Pose& out) {
  const Vector3& e = t.localEulerAngles();
  const Vector3& s = t.localScale();
  if (e.x != 0 || e.y != 0 || s.x != 1 || s.y != 1 || s.z != 1) return false;
  Pose parent;
  if (t.parent() && !PlanarFrame(*t.parent(), parent)) return false;
  const Vector3& lp = t.localPosition();
  const float c = std::cos(parent.angle), sn = std::sin(parent.angle);
  out = {parent.x + c * lp.x - sn * lp.y, parent.y + sn * lp.x + c * lp.y,
         parent.angle + e.z * math::Deg2Rad};
  return true;
}

// The closest angle to `current` that points the same way as `target` (radians), so an
// angle written through a transform (wrapped to [0, 360)) does not unwind a body's turns.
float NearestAngle(float current, float target) {
  const float twoPi = 2 * b2_pi;
  float d = std::fmod(target - current, twoPi);
  if (d > b2_pi) d -= twoPi;
  if (d < -b2_pi) d += twoPi;
  return current + d;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(1.f, std::fabs(a)); }

// The smallest distance between chain vertices Box2D accepts.
constexpr float kMinVertexGap = 2 * b2_linearSlop;

float PolygonArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

}  // namespace

// Box2D's callbacks, forwarded to the world.
class PhysicsWorld::Listener : public b2ContactListener,
                               public b2DestructionListener,
                               public b2ContactFilter {
 public:
  explicit Listener(PhysicsWorld& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!a || !b) return true;
    return (static_cast<unsigned>(Physics2D::GetLayerCollisionMask(a->builtLayer_)) >>
            b->builtLayer_) & 1u;
  }
  void BeginContact(b2Contact* c) override { w_.triggers_.OnBeginContact(c); }
  void EndContact(b2Contact* c) override { w_.triggers_.OnEndContact(c); }
  void SayGoodbye(b2Joint* j) override { w_.OnJointGone(j); }
  void SayGoodbye(b2Fixture* f) override { w_.OnFixtureGone(f); }

 private:
  PhysicsWorld& w_;
};

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components left in the engine's world at process exit still unregister
  // from it in their destructors.
  static PhysicsWorld* instance = new PhysicsWorld;
  return *instance;
}

void PhysicsWorld::Reset() {
  // Components still registered here belong to objects dropped without lifecycle calls.
  for (Rigidbody2D* b : bodies_) b->body_ = nullptr;
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->staticBody_ = nullptr;
    c->attached_ = false;
  }
  for (WheelJoint2D* j : joints_) j->joint_ = nullptr;
  bodies_.clear();
  writeOrder_.clear();
  colliders_.clear();
  joints_.clear();
  sweeping_.clear();
  triggers_.Clear();
  ground_ = nullptr;
  world_.reset();
  listener_.reset();
  dirty_ = filtersDirty_ = writeOrderDirty_ = false;
}

b2World& PhysicsWorld::world() {
  if (!world_) {
    appliedGravity_ = Physics2D::gravity;
    world_ = std::make_unique<b2World>(ToB2(appliedGravity_));
    listener_ = std::make_unique<Listener>(*this);
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContactFilter(listener_.get());
  }
  return *world_;
}

Vector2 PhysicsWorld::PlanarPosition(const Transform& t) {
  const Vector3 p = t.position();
  return {p.x, p.y};
}

float PhysicsWorld::PlanarAngleDegrees(const Transform& t) {
  float z = 0;
  for (const Transform* p = &t; p; p = p->parent()) z += p->localEulerAngles().z;
  return z;
}

// ---- membership ----

void PhysicsWorld::AddBody(Rigidbody2D* body) {
  if (std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end()) return;
  bodies_.push_back(body);
  writeOrderDirty_ = true;
  dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) {
  std::erase(bodies_, body);
  std::erase(sweeping_, body);
  writeOrderDirty_ = true;
  if (!body->body_) return;
  // Its colliders (told through the destruction listener) look for a new owner, its joints
  // wait for the body to come back.
  b2Body* b = body->body_;
  body->body_ = nullptr;
  if (world_) world_->DestroyBody(b);
  dirty_ = true;
}

void PhysicsWorld::AddCollider(Collider2D* collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider) != colliders_.end()) return;
  colliders_.push_back(collider);
  dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
  std::erase(colliders_, collider);
  Detach(collider);
}

void PhysicsWorld::AddJoint(WheelJoint2D* joint) {
  if (std::find(joints_.begin(), joints_.end(), joint) != joints_.end()) return;
  joints_.push_back(joint);
  dirty_ = true;
}

void PhysicsWorld::RemoveJoint(WheelJoint2D* joint) {
  std::erase(joints_, joint);
  if (joint->joint_ && world_) {
    b2Joint* j = joint->joint_;
    joint->joint_ = nullptr;
    world_->DestroyJoint(j);
  }
  joint->joint_ = nullptr;
}

void PhysicsWorld::OnFixtureGone(b2Fixture* fixture) {
  auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
  if (!c) return;
  std::erase(c->fixtures_, fixture);
  if (c->fixtures_.empty()) {
    c->attached_ = false;
    c->owner_ = nullptr;
    dirty_ = true;
  }
}

void PhysicsWorld::OnJointGone(b2Joint* joint) {
  if (auto* j = reinterpret_cast<WheelJoint2D*>(joint->GetUserData().pointer)) {
    j->joint_ = nullptr;
    dirty_ = true;
  }
}

// ---- building ----

void PhysicsWorld::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  b2World& w = world();
  (void)w;
  bool created = false;
  for (Rigidbody2D* b : bodies_)
    if (!b->body_) {
      CreateBody(b);
      created = true;
    }
  // A new body takes over the colliders below it that were static or held by an ancestor.
  if (created)
    for (Collider2D* c : colliders_)
      if (c->attached_ && FindOwner(c) != c->owner_) Detach(c);
  for (Collider2D* c : colliders_)
    if (!c->attached_) Attach(c);
  for (Rigidbody2D* b : bodies_)
    if (b->massDirty_) ApplyMass(b);
  for (WheelJoint2D* j : joints_)
    if (!j->joint_) CreateJoint(j);
}

void PhysicsWorld::CreateBody(Rigidbody2D* b) {
  const Transform& t = b->transform();
  const Pose p = PoseOf(t);
  b2BodyDef def;
  def.type = ToB2(b->bodyType);
  def.position.Set(p.x, p.y);
  def.angle = p.angle;
  def.gravityScale = b->gravityScale;
  def.linearDamping = b->linearDamping;
  def.angularDamping = b->angularDamping;
  def.fixedRotation = b->freezeRotation;
  if (b->bodyType == RigidbodyType2D::Dynamic) {
    def.linearVelocity = ToB2(b->pendingVelocity_);
    def.angularVelocity = b->pendingAngularVelocity_ * math::Deg2Rad;
  }
  def.userData.pointer = reinterpret_cast<uintptr_t>(b);
  b->body_ = world().CreateBody(&def);
  b->appliedType_ = b->bodyType;
  b->appliedGravityScale_ = b->gravityScale;
  b->appliedLinearDamping_ = b->linearDamping;
  b->appliedAngularDamping_ = b->angularDamping;
  b->appliedFreezeRotation_ = b->freezeRotation;
  b->massDirty_ = true;
  b->syncedVersion_ = t.version();
  b->writtenPosition_ = {p.x, p.y};
  b->writtenAngle_ = p.angle;
  b->depth_ = Depth(t);
  writeOrderDirty_ = true;
}

void PhysicsWorld::Attach(Collider2D* c) {
  Rigidbody2D* owner = FindOwner(c);
  const Transform& t = c->transform();
  const Vector3 scale = t.lossyScale();
  Pose rel;
  b2Body* body = nullptr;
  if (owner) {
    rel = Relative(PoseOf(owner->transform()), PoseOf(t));
    body = owner->body_;
  } else {
    const Pose p = PoseOf(t);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = p.angle;
    c->staticBody_ = world().CreateBody(&def);
    body = c->staticBody_;
  }
  c->pose_[0] = rel.x;
  c->pose_[1] = rel.y;
  c->pose_[2] = rel.angle;
  c->pose_[3] = scale.x;
  c->pose_[4] = scale.y;
  c->owner_ = owner;
  c->attached_ = true;
  c->needsRebuild_ = false;
  c->syncedVersion_ = t.version();
  BuildFixtures(c, body);
  if (owner) owner->massDirty_ = true;
}

void PhysicsWorld::Detach(Collider2D* c) {
  if (world_) {
    // Destroying a fixture ends its contacts (the listener still sees whose they were).
    auto fixtures = std::move(c->fixtures_);
    c->fixtures_.clear();
    for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
    if (c->staticBody_) world_->DestroyBody(c->staticBody_);
  }
  c->fixtures_.clear();
  c->staticBody_ = nullptr;
  if (c->owner_) c->owner_->massDirty_ = true;
  c->owner_ = nullptr;
  c->attached_ = false;
  dirty_ = true;
}

void PhysicsWorld::BuildFixtures(Collider2D* c, b2Body* body) {
  std::vector<ColliderShape> shapes;
  c->Shapes(shapes);
  const float px = c->pose_[0], py = c->pose_[1], pa = c->pose_[2];
  const float sx = c->pose_[3], sy = c->pose_[4];
  const float ca = std::cos(pa), sa = std::sin(pa);
  auto place = [&](Vector2 p) {
    const float x = p.x * sx, y = p.y * sy;
    return b2Vec2(px + ca * x - sa * y, py + sa * x + ca * y);
  };
  const bool mirrored = sx * sy < 0;

  b2FixtureDef def;
  def.friction = c->friction;
  def.restitution = c->bounciness;
  def.density = c->density;
  def.isSensor = c->isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  int layer = c->gameObject()->layer;
  c->builtLayer_ = layer >= 0 && layer < 32 ? layer : 0;

  for (const ColliderShape& s : shapes) {
    switch (s.kind) {
      case ColliderShape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = place(s.center);
        circle.m_radius = s.radius * std::max(std::fabs(sx), std::fabs(sy));
        if (circle.m_radius <= 0) continue;
        def.shape = &circle;
        c->fixtures_.push_back(body->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Polygon: {
        std::vector<b2Vec2> pts;
        for (Vector2 p : s.points) pts.push_back(place(p));
        if (mirrored) std::reverse(pts.begin(), pts.end());
        if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices ||
            std::fabs(PolygonArea(pts)) < b2_linearSlop * b2_linearSlop) {
          Log::Warningf("{}: a polygon piece of {} points was too small or too large, skipped",
                        c->name(), pts.size());
          continue;
        }
        b2PolygonShape polygon;
        polygon.Set(pts.data(), static_cast<int32>(pts.size()));
        if (s.radius > 0) polygon.m_radius = s.radius;
        def.shape = &polygon;
        c->fixtures_.push_back(body->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Chain: {
        std::vector<b2Vec2> pts;
        for (Vector2 p : s.points) {
          b2Vec2 q = place(p);
          if (!pts.empty() && b2DistanceSquared(pts.back(), q) < kMinVertexGap * kMinVertexGap)
            continue;
          pts.push_back(q);
        }
        if (pts.size() < 2) {
          Log::Warningf("{}: an edge needs two points apart, skipped", c->name());
          continue;
        }
        // Box2D's chains collide on the right of their direction; ours on the left.
        if (!mirrored) std::reverse(pts.begin(), pts.end());
        const std::size_t n = pts.size();
        const b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
        const b2Vec2 next = pts[n - 1] + (pts[n - 1] - pts[n - 2]);
        b2ChainShape chain;
        chain.CreateChain(pts.data(), static_cast<int32>(n), prev, next);
        def.shape = &chain;
        c->fixtures_.push_back(body->CreateFixture(&def));
        break;
      }
    }
  }
  c->builtTrigger_ = c->isTrigger;
  c->builtOffset_ = c->offset;
  c->builtFriction_ = c->friction;
  c->builtBounciness_ = c->bounciness;
  c->builtDensity_ = c->density;
  c->RememberShapeFields();
}

void PhysicsWorld::ApplyFilter(Collider2D* c) {
  int layer = c->gameObject()->layer;
  if (layer < 0 || layer >= 32) {
    Log::Warningf("{}: layer {} is out of range, using 0", c->name(), layer);
    layer = 0;
    c->gameObject()->layer = 0;
  }
  // Box2D's own filter bits hold 16 layers; ours are 32, so the contact filter reads the
  // layer matrix and Refilter makes Box2D ask it again.
  c->builtLayer_ = layer;
  for (b2Fixture* f : c->fixtures_) f->Refilter();
}

b2Body* PhysicsWorld::Ground() {
  if (!ground_) {
    b2BodyDef def;
    ground_ = world().CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  rb->massDirty_ = false;
  b2Body* body = rb->body_;
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  const float target = rb->mass > 0 ? rb->mass : 1e-3f;
  if (md.mass > 0) {
    md.I *= target / md.mass;  // the same spread of mass, scaled (Box2D ignores I when frozen)
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = target;
  body->SetMassData(&md);
  rb->appliedMass_ = rb->mass;
}

void PhysicsWorld::CreateJoint(WheelJoint2D* j) {
  Rigidbody2D* a = j->attachedRigidbody();
  if (!a || !a->body_) return;
  b2Body* bodyB = nullptr;
  if (Rigidbody2D* wheel = j->connectedBody.get()) {
    if (!wheel->body_ || wheel == a) return;
    bodyB = wheel->body_;
  } else {
    bodyB = Ground();
  }
  b2WheelJointDef def;
  def.bodyA = a->body_;
  def.bodyB = bodyB;
  def.localAnchorA = ToB2(j->anchor);
  def.localAnchorB = ToB2(j->connectedAnchor);
  const float axis = j->suspension.angle * math::Deg2Rad;
  def.localAxisA.Set(std::cos(axis), std::sin(axis));
  def.collideConnected = j->enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(j);
  j->joint_ = static_cast<b2WheelJoint*>(world().CreateJoint(&def));
  j->appliedSuspension_ = j->suspension;
  ApplySuspension(j);
  j->appliedUseMotor_ = j->useMotor;
  j->appliedMotor_ = j->motor;
  j->joint_->EnableMotor(j->useMotor);
  j->joint_->SetMotorSpeed(j->motor.motorSpeed * math::Deg2Rad);
  j->joint_->SetMaxMotorTorque(j->motor.maxMotorTorque);
}

void PhysicsWorld::ApplySuspension(WheelJoint2D* j) {
  b2WheelJoint* joint = j->joint_;
  b2Body* a = joint->GetBodyA();
  b2Body* b = joint->GetBodyB();
  j->appliedMassA_ = a->GetMass();
  j->appliedMassB_ = b->GetMass();
  if (j->suspension.frequency > 0) {
    // The spring is tuned to the mass it carries (the body, or the wheel when the body is
    // not dynamic), so the frequency is how fast the body bounces on it. Box2D's own helper
    // tunes to the two masses together, which for a light wheel under a heavy body gives a
    // spring too weak to hold the body up.
    const float carried = a->GetType() == b2_dynamicBody ? a->GetMass() : b->GetMass();
    const float omega = 2 * b2_pi * j->suspension.frequency;
    const float stiffness = carried * omega * omega;
    const float damping = 2 * carried * j->suspension.dampingRatio * omega;
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    joint->EnableLimit(false);
  } else {
    // No spring: Box2D would let the wheel slide freely, so hold it at the anchor instead.
    joint->SetStiffness(0);
    joint->SetDamping(0);
    joint->SetLimits(0, 0);
    joint->EnableLimit(true);
  }
}

// ---- the step ----

void PhysicsWorld::SyncSettings() {
  if (Physics2D::gravity != appliedGravity_) {
    appliedGravity_ = Physics2D::gravity;
    world_->SetGravity(ToB2(appliedGravity_));
  }
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    if (rb->bodyType != rb->appliedType_) rb->SetBodyType(rb->bodyType);
    if (rb->gravityScale != rb->appliedGravityScale_) {
      b->SetGravityScale(rb->gravityScale);
      rb->appliedGravityScale_ = rb->gravityScale;
    }
    if (rb->linearDamping != rb->appliedLinearDamping_) {
      b->SetLinearDamping(rb->linearDamping);
      rb->appliedLinearDamping_ = rb->linearDamping;
    }
    if (rb->angularDamping != rb->appliedAngularDamping_) {
      b->SetAngularDamping(rb->angularDamping);
      rb->appliedAngularDamping_ = rb->angularDamping;
    }
    if (rb->freezeRotation != rb->appliedFreezeRotation_) {
      b->SetFixedRotation(rb->freezeRotation);  // resets the mass
      rb->appliedFreezeRotation_ = rb->freezeRotation;
      rb->massDirty_ = true;
    }
    if (rb->mass != rb->appliedMass_ && rb->appliedType_ == RigidbodyType2D::Dynamic)
      rb->massDirty_ = true;
  }
  for (Collider2D* c : colliders_) {
    if (!c->attached_) continue;
    if (c->needsRebuild_ || c->offset != c->builtOffset_ || c->ShapeFieldsChanged()) {
      Detach(c);
      continue;
    }
    if (c->isTrigger != c->builtTrigger_) {
      for (b2Fixture* f : c->fixtures_) f->SetSensor(c->isTrigger);
      c->builtTrigger_ = c->isTrigger;
    }
    if (c->friction != c->builtFriction_) {
      for (b2Fixture* f : c->fixtures_) f->SetFriction(c->friction);
      c->builtFriction_ = c->friction;
    }
    if (c->bounciness != c->builtBounciness_) {
      for (b2Fixture* f : c->fixtures_) f->SetRestitution(c->bounciness);
      c->builtBounciness_ = c->bounciness;
    }
    if (c->density != c->builtDensity_) {
      for (b2Fixture* f : c->fixtures_) f->SetDensity(c->density);
      c->builtDensity_ = c->density;
      if (c->owner_) c->owner_->massDirty_ = true;
    }
    if (filtersDirty_ || c->gameObject()->layer != c->builtLayer_) ApplyFilter(c);
  }
  filtersDirty_ = false;
  Flush();
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) ApplyMass(rb);
  for (WheelJoint2D* j : joints_) {
    b2WheelJoint* joint = j->joint_;
    if (!joint) continue;
    if (!(j->suspension == j->appliedSuspension_)) {
      if (j->suspension.angle != j->appliedSuspension_.angle) {
        // The axis is fixed when the joint is made.
        RemoveJoint(j);
        AddJoint(j);
        continue;
      }
      j->appliedSuspension_ = j->suspension;
      ApplySuspension(j);
    } else if (joint->GetBodyA()->GetMass() != j->appliedMassA_ ||
               joint->GetBodyB()->GetMass() != j->appliedMassB_) {
      ApplySuspension(j);
    }
    if (j->useMotor != j->appliedUseMotor_) {
      joint->EnableMotor(j->useMotor);
      j->appliedUseMotor_ = j->useMotor;
    }
    if (!(j->motor == j->appliedMotor_)) {
      joint->SetMotorSpeed(j->motor.motorSpeed * math::Deg2Rad);
      joint->SetMaxMotorTorque(j->motor.maxMotorTorque);
      j->appliedMotor_ = j->motor;
    }
  }
  Flush();
}

void PhysicsWorld::PushTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    const Transform& t = rb->transform();
    if (!b || t.version() == rb->syncedVersion_) continue;
    rb->syncedVersion_ = t.version();
    const Pose p = PoseOf(t);
    const b2Vec2& at = b->GetPosition();
    const float angle = NearestAngle(b->GetAngle(), p.angle);
    if (Near(at.x, p.x) && Near(at.y, p.y) && Near(b->GetAngle(), angle)) continue;
    b->SetTransform(b2Vec2(p.x, p.y), angle);
    b->SetAwake(true);
    rb->writtenPosition_ = {p.x, p.y};
    rb->writtenAngle_ = angle;
  }
  for (Collider2D* c : colliders_) {
    if (!c->attached_) continue;
    const Transform& t = c->transform();
    if (t.version() == c->syncedVersion_) continue;
    c->syncedVersion_ = t.version();
    if (c->staticBody_) {
      const Pose p = PoseOf(t);
      const Vector3 s = t.lossyScale();
      if (s.x != c->pose_[3] || s.y != c->pose_[4]) {
        Detach(c);
        continue;
      }
      b2Body* b = c->staticBody_;
      if (Near(b->GetPosition().x, p.x) && Near(b->GetPosition().y, p.y) &&
          Near(b->GetAngle(), p.angle))
        continue;
      b->SetTransform(b2Vec2(p.x, p.y), p.angle);
      continue;
    }
    if (!c->owner_) continue;
    // A collider on a child object moved against its body: rebuild its shapes there.
    const Pose rel = Relative(PoseOf(c->owner_->transform()), PoseOf(t));
    const Vector3 s = t.lossyScale();
    if (!Near(rel.x, c->pose_[0]) || !Near(rel.y, c->pose_[1]) || !Near(rel.angle, c->pose_[2]) ||
        s.x != c->pose_[3] || s.y != c->pose_[4])
      Detach(c);
  }
  Flush();
}

void PhysicsWorld::BeginMoves(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || (!rb->hasMoveTarget_ && !rb->hasRotationTarget_)) continue;
    const b2Vec2 target = rb->hasMoveTarget_ ? ToB2(rb->moveTarget_) : b->GetPosition();
    const float angle = rb->hasRotationTarget_
                            ? NearestAngle(b->GetAngle(), rb->rotationTarget_ * math::Deg2Rad)
                            : b->GetAngle();
    if (b->GetType() == b2_kinematicBody) {
      // Sweep there over the step so what is in the way gets pushed.
      b->SetLinearVelocity((1 / dt) * (target - b->GetPosition()));
      b->SetAngularVelocity((angle - b->GetAngle()) / dt);
      b->SetAwake(true);
      sweeping_.push_back(rb);
    } else {
      b->SetTransform(target, angle);
      b->SetAwake(true);
      rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
    }
  }
}

void PhysicsWorld::FinishMoves() {
  for (Rigidbody2D* rb : sweeping_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
    const b2Vec2 target = rb->hasMoveTarget_ ? ToB2(rb->moveTarget_) : b->GetPosition();
    const float angle = rb->hasRotationTarget_
                            ? NearestAngle(b->GetAngle(), rb->rotationTarget_ * math::Deg2Rad)
                            : b->GetAngle();
    b->SetTransform(target, angle);
    rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
  }
  sweeping_.clear();
}

void PhysicsWorld::PullTransforms() {
  if (writeOrderDirty_) {
    writeOrder_ = bodies_;
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
    writeOrderDirty_ = false;
  }
  bool wrote = false;
  for (Rigidbody2D* rb : writeOrder_) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody) continue;
    Transform& t = rb->transform();
    const b2Vec2& p = b->GetPosition();
    const float angle = b->GetAngle();
    // A body is written when it moved, or when a parent's write moved its transform.
    if (p.x == rb->writtenPosition_.x && p.y == rb->writtenPosition_.y &&
        angle == rb->writtenAngle_ && t.version() == rb->syncedVersion_)
      continue;
    const float degrees = angle * math::Rad2Deg;
    Vector3 euler = t.localEulerAngles();
    if (!t.parent()) {
      t.SetLocalPosition({p.x, p.y, t.localPosition().z});
      euler.z = math::WrapDegrees(degrees);
    } else if (Pose parent; PlanarFrame(*t.parent(), parent)) {
      // The parent frame is a plain turn in the view plane: solve for the local values
      // without the general matrix inverse.
      const float c = std::cos(parent.angle), s = std::sin(parent.angle);
      const float dx = p.x - parent.x, dy = p.y - parent.y;
      t.SetLocalPosition({c * dx + s * dy, -s * dx + c * dy, t.localPosition().z});
      euler.z = math::WrapDegrees(degrees - parent.angle * math::Rad2Deg);
    } else {
      t.SetPosition({p.x, p.y, t.position().z});
      euler.z = math::WrapDegrees(degrees - PlanarAngleDegrees(*t.parent()));
    }
    t.SetLocalEulerAngles(euler);
    rb->writtenPosition_ = {p.x, p.y};
    rb->writtenAngle_ = angle;
    rb->syncedVersion_ = t.version();
    wrote = true;
  }
  if (!wrote) return;
  // The colliders riding on the bodies moved with them, not by game code.
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->body_) continue;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
      if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
        c->syncedVersion_ = c->transform().version();
  }
}

void PhysicsWorld::Step(float dt) {
  if (!world_ && bodies_.empty() && colliders_.empty()) return;
  world();
  Flush();
  SyncSettings();
  PushTransforms();
  BeginMoves(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  FinishMoves();
  PullTransforms();
  triggers_.Deliver();
}

}  // namespace overhill
