/*
 * Answers ray casts and holds the layer matrix that the contact filter consults. Both kinds of
 * cast go through Cast, which brings the Box2D world up to date and runs a RayFilter over it: the
 * base class decides which fixtures count, the subclass which hits are kept. The matrix has one
 * row of bits per layer and must stay symmetric, since its readers look at a single row. Changing
 * it also marks the filters dirty, so that existing contacts are judged again in the next step.
 */
#include "Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "Collider2D.h"
#include "LayerMask.h"
#include "PhysicsWorld.h"
#include "platform/engine/GameObject.h"

namespace overhill {
namespace {

// Rays longer than this lose Box2D's precision and reach past any level.
constexpr float kLongestRay = 100000;

using Matrix = std::array<unsigned, LayerMask::kLayerCount>;

Matrix DefaultMatrix() {
  Matrix m;
  m.fill(~0u);
  const unsigned path = 1u << LayerMask::kOpponentPath;
  // Bit 10 is cleared in the other rows as well as row 10 being emptied, so the answer is the same
  // whichever layer is asked first.
  for (unsigned& row : m) row &= ~path;
  m[LayerMask::kOpponentPath] = 0;
  return m;
}

Matrix& CollisionMatrix() {
  static Matrix m = DefaultMatrix();
  return m;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

unsigned RayBits(int layerMask) {
  unsigned bits = static_cast<unsigned>(layerMask);
  // AllLayers is -1, every bit set, and becomes 0xFFFFFBFF here. A mask that spells out all 32
  // layers has the same value and loses bit 10 too.
  if (layerMask == Physics2D::AllLayers) bits &= ~(1u << LayerMask::kOpponentPath);
  return bits;
}

// Reports the solid colliders a ray crosses on the mask's layers; a collider the origin lies
// inside is passed over. Subclasses keep the nearest or all.
class RayFilter : public b2RayCastCallback {
 public:
  RayFilter(b2Vec2 origin, float length, unsigned bits)
      : origin_(origin), length_(length), bits_(bits) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    // Returning -1 tells Box2D to ignore this fixture and carry on with the ray unclipped.
    if (!c || fixture->IsSensor()) return -1;
    // The object's current layer is used, not the recorded one, so a layer change affects rays at
    // once.
    const int layer = c->gameObject()->layer;
    if (!ValidLayer(layer) || !((bits_ >> layer) & 1u)) return -1;
    if (fixture->TestPoint(origin_)) return -1;
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    hit.distance = fraction * length_;
    return Keep(hit);
  }

 protected:
  // Returns what Box2D should clip the ray to.
  virtual float Keep(const RaycastHit2D& hit) = 0;

 private:
  b2Vec2 origin_;
  float length_;
  unsigned bits_;
};

class NearestHit : public RayFilter {
 public:
  using RayFilter::RayFilter;
  RaycastHit2D hit;

 protected:
  float Keep(const RaycastHit2D& h) override {
    hit = h;
    // Clipping the ray to this hit means Box2D reports only nearer ones afterwards, so the last
    // hit stored is the nearest and needs no comparison.
    return h.fraction;
  }
};

// One hit per collider: the nearest of a chain's edges.
class AllHits : public RayFilter {
 public:
  using RayFilter::RayFilter;
  std::vector<RaycastHit2D> hits;

 protected:
  float Keep(const RaycastHit2D& h) override {
    auto same = std::find_if(hits.begin(), hits.end(),
                             [&h](const RaycastHit2D& o) { return o.collider == h.collider; });
    if (same == hits.end()) hits.push_back(h);
    else if (h.fraction < same->fraction) *same = h;
    // 1 keeps the ray at full length, so farther colliders are still reported.
    return 1;
  }
};

// Casts the ray with a Filter made in `out`; false (and out empty) when there is no ray.
template <typename Filter>
bool Cast(Vector2 origin, Vector2 direction, float distance, int layerMask,
          std::optional<Filter>& out) {
  PhysicsWorld& pw = PhysicsWorld::Get();
  // Comes before the hasWorld check, because flushing newly joined components can create the
  // world.
  pw.Flush();
  const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (!pw.hasWorld() || !(len > 0) || !(distance > 0)) return false;
  // The default distance is infinite, and infinity times a zero direction component would be NaN.
  // For direction (3, 4) and distance 10, len is 5 and the ray ends at origin + (6, 8).
  const float length = std::min(distance, kLongestRay);
  const b2Vec2 p1(origin.x, origin.y);
  const b2Vec2 p2(origin.x + direction.x / len * length, origin.y + direction.y / len * length);
  pw.world().RayCast(&out.emplace(p1, length, RayBits(layerMask)), p1, p2);
  return true;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::optional<NearestHit> nearest;
  if (!Cast(origin, direction, distance, layerMask, nearest) || !nearest->hit) return {};
  nearest->hit.rigidbody = nearest->hit.collider->attachedRigidbody();
  return nearest->hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::optional<AllHits> all;
  if (!Cast(origin, direction, distance, layerMask, all)) return {};
  for (RaycastHit2D& h : all->hits) h.rigidbody = h.collider->attachedRigidbody();
  // Box2D reports fixtures in no particular order along the ray.
  std::stable_sort(all->hits.begin(), all->hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  return std::move(all->hits);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  Matrix& m = CollisionMatrix();
  if (ignore) {
    m[layerA] &= ~(1u << layerB);
    m[layerB] &= ~(1u << layerA);
  } else {
    m[layerA] |= 1u << layerB;
    m[layerB] |= 1u << layerA;
  }
  PhysicsWorld::Get().MarkFiltersDirty();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  // An invalid layer counts as ignored, in line with the empty mask GetLayerCollisionMask returns
  // for it.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return true;
  return !((CollisionMatrix()[layerA] >> layerB) & 1u);
}

int Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer)) return 0;
  return static_cast<int>(CollisionMatrix()[layer]);
}

void Physics2D::ResetStatics() {
  gravity = {0, -9.81f};
  CollisionMatrix() = DefaultMatrix();
  PhysicsWorld::Get().MarkFiltersDirty();
}

}  // namespace overhill
