/*
 * Turns a collider's shapes into Box2D fixtures on a given body. Build takes the shapes in the
 * collider's frame, and the builder scales, turns and shifts their points by pose_, which must be
 * set beforehand. Shapes that Box2D would not accept are left out. Build then records the fields
 * it used, and ApplyMaterial compares against those to change existing fixtures without rebuilding
 * them.
 */
#include "FixtureBuilder.h"

#include <algorithm>
#include <cmath>

#include "FieldChange.h"
#include "LayerFilter.h"
#include "PolygonArea.h"
#include "Rigidbody2D.h"
#include "platform/engine/Log.h"

namespace overhill {
namespace {

// The smallest distance between chain vertices Box2D accepts.
constexpr float kMinVertexGap = 2 * b2_linearSlop;

b2FixtureDef MaterialOf(Collider2D& c) {
  b2FixtureDef def;
  def.friction = c.friction;
  def.restitution = c.bounciness;
  def.density = c.density;
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  return def;
}

}  // namespace

// The sine and cosine are worked out once for all points. One negative scale mirrors the shape and
// reverses its winding; two make a half turn and keep it, as -1 * -1 > 0.
PhysicsWorld::FixtureBuilder::FixtureBuilder(Collider2D& c, b2Body& body)
    : collider_(c),
      body_(body),
      def_(MaterialOf(c)),
      x_(c.pose_[0]),
      y_(c.pose_[1]),
      cos_(std::cos(c.pose_[2])),
      sin_(std::sin(c.pose_[2])),
      scaleX_(c.pose_[3]),
      scaleY_(c.pose_[4]),
      mirrored_(scaleX_ * scaleY_ < 0) {}

// Adds to fixtures_ without clearing it, so those of an earlier build must be gone first.
void PhysicsWorld::FixtureBuilder::Build(Collider2D& c, b2Body& body) {
  std::vector<ColliderShape> shapes;
  c.Shapes(shapes);
  LayerFilter::RecordBuiltLayer(c);
  FixtureBuilder builder(c, body);
  for (const ColliderShape& s : shapes) builder.Add(s);
  // Remembering the values just used keeps ApplyMaterial from handing them over again.
  c.builtTrigger_ = c.isTrigger;
  c.builtOffset_ = c.offset;
  c.builtFriction_ = c.friction;
  c.builtBounciness_ = c.bounciness;
  c.builtDensity_ = c.density;
  c.RememberShapeFields();
}

void PhysicsWorld::FixtureBuilder::ApplyMaterial(Collider2D& c) {
  if (TakeChange(c.isTrigger, c.builtTrigger_))
    for (b2Fixture* f : c.fixtures_) f->SetSensor(c.isTrigger);
  if (TakeChange(c.friction, c.builtFriction_))
    for (b2Fixture* f : c.fixtures_) f->SetFriction(c.friction);
  if (TakeChange(c.bounciness, c.builtBounciness_))
    for (b2Fixture* f : c.fixtures_) f->SetRestitution(c.bounciness);
  if (TakeChange(c.density, c.builtDensity_)) {
    // Box2D leaves the body's mass as it was until it is reset, which ApplyMass does.
    for (b2Fixture* f : c.fixtures_) f->SetDensity(c.density);
    if (c.owner_) c.owner_->massDirty_ = true;  // the mass field is shared out again
  }
}

// Scale, then rotation, then position. With scale (2, 1), a quarter turn and position (5, 0), the
// point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
b2Vec2 PhysicsWorld::FixtureBuilder::Place(Vector2 p) const {
  const float x = p.x * scaleX_, y = p.y * scaleY_;
  return b2Vec2(x_ + cos_ * x - sin_ * y, y_ + sin_ * x + cos_ * y);
}

void PhysicsWorld::FixtureBuilder::Add(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Circle: AddCircle(s); break;
    case ColliderShape::Kind::Polygon: AddPolygon(s); break;
    case ColliderShape::Kind::Chain: AddChain(s); break;
  }
}

// CreateFixture clones the shape, so callers can pass a local one.
void PhysicsWorld::FixtureBuilder::Create(const b2Shape& shape) {
  def_.shape = &shape;
  collider_.fixtures_.push_back(body_.CreateFixture(&def_));
}

void PhysicsWorld::FixtureBuilder::AddCircle(const ColliderShape& s) {
  b2CircleShape circle;
  circle.m_p = Place(s.center);
  // A circle stays round: an uneven scale takes the larger axis.
  circle.m_radius = s.radius * std::max(std::fabs(scaleX_), std::fabs(scaleY_));
  if (circle.m_radius <= 0) return;
  Create(circle);
}

void PhysicsWorld::FixtureBuilder::AddPolygon(const ColliderShape& s) {
  std::vector<b2Vec2> pts;
  for (Vector2 p : s.points) pts.push_back(Place(p));
  // Mirroring has turned the points clockwise; this turns them back.
  if (mirrored_) std::reverse(pts.begin(), pts.end());
  // Box2D would assert on these, or make a unit box of them.
  if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices ||
      std::fabs(SignedArea(pts)) < b2_linearSlop * b2_linearSlop) {
    Log::Warningf("{}: a polygon piece of {} points was too small or too large, skipped",
                  collider_.name(), pts.size());
    // The collider's other pieces are still built.
    return;
  }
  b2PolygonShape polygon;
  polygon.Set(pts.data(), static_cast<int32>(pts.size()));
  // Without rounding, the polygon keeps Box2D's own thin skin.
  if (s.radius > 0) polygon.m_radius = s.radius;
  Create(polygon);
}

// A mirroring scale has already swapped the chain's sides, so its points keep their order; others
// are reversed.
void PhysicsWorld::FixtureBuilder::AddChain(const ColliderShape& s) {
  std::vector<b2Vec2> pts;
  for (Vector2 p : s.points) {
    b2Vec2 q = Place(p);
    // Measured from the last point kept, not the last one read: with a gap of 0.01, points at 0,
    // 0.006 and 0.012 leave 0 and 0.012.
    if (!pts.empty() && b2DistanceSquared(pts.back(), q) < kMinVertexGap * kMinVertexGap)
      continue;
    pts.push_back(q);
  }
  if (pts.size() < 2) {
    Log::Warningf("{}: an edge needs two points apart, skipped", collider_.name());
    return;
  }
  // Box2D's chains collide on the right of their direction; ours on the left.
  if (!mirrored_) std::reverse(pts.begin(), pts.end());
  // Box2D wants a ghost vertex past each end; these carry the end segments straight on.
  const std::size_t n = pts.size();
  // A chain starting (0, 0), (1, 0) gets its ghost at (-1, 0). The two-point minimum above makes
  // these indices valid.
  const b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
  const b2Vec2 next = pts[n - 1] + (pts[n - 1] - pts[n - 2]);
  b2ChainShape chain;
  chain.CreateChain(pts.data(), static_cast<int32>(n), prev, next);
  Create(chain);
}

}  // namespace overhill
