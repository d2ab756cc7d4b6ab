/*
 * Turns a shape's fields into a local outline, and that into fill triangles and a world box. Each
 * result is kept and remade on demand: the outline when the fields behind it differ, the other two
 * when the outline's generation number has moved on, the box also when the transform or outline
 * width has. Enabling and disabling keep the static list of live shapes and ShapeIndex in step.
 * Polygon triangulation and the reading of shape kinds are here too.
 */
#include "platform/render/ShapeRenderer.h"

#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/engine/Transform.h"

namespace overhill {

void ShapeRenderer::Visit(Fields& f) {
  WorldDrawable::Visit(f);
  f("kind", kind)("points", points)("size", size)("radius", radius)("segments", segments)(
      "fillColor", fillColor)("filled", filled)("outlineColor", outlineColor)("outlineWidth",
                                                                               outlineWidth);
}

std::vector<Vector2> ShapeRenderer::Outline() const {
  switch (kind) {
    case ShapeKind::Rectangle: {
      const Vector2 h = size * 0.5f;
      return {{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}};
    }
    case ShapeKind::Circle: {
      const int n = std::max(segments, 3);
      std::vector<Vector2> out(n);
      for (int i = 0; i < n; ++i) {
        // Dividing by n leaves the last point one step short of the first, so none is doubled:
        // four segments give 0, 90, 180 and 270 degrees.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        out[i] = {radius * std::cos(a), radius * std::sin(a)};
      }
      return out;
    }
    default:
      return points;
  }
}

// The live list and the index hold bare pointers, so the shape must leave both before it goes. If
// it is already disabled, OnDisable returns at once.
ShapeRenderer::~ShapeRenderer() { OnDisable(); }

void ShapeRenderer::OnEnable() {
  if (liveIndex_ >= 0) return;
  liveIndex_ = static_cast<std::ptrdiff_t>(live_.size());
  live_.push_back(this);
  ShapeIndex::Add(this);
}

void ShapeRenderer::OnDisable() {
  if (liveIndex_ < 0) return;
  ShapeIndex::Remove(this);
  // The last one takes this one's place.
  ShapeRenderer* last = live_.back();
  live_[static_cast<std::size_t>(liveIndex_)] = last;
  last->liveIndex_ = liveIndex_;
  live_.pop_back();
  // Set last, because when this shape is itself the last in the list, the line that renumbers the
  // moved one has just written to it.
  liveIndex_ = -1;
}

void ShapeRenderer::ResetStatics() {
  // Marked as not live, so that a later OnDisable or destructor does not reach into the emptied
  // list.
  for (ShapeRenderer* s : live_) s->liveIndex_ = -1;
  live_.clear();
  ShapeIndex::ResetStatics();
}

bool ShapeRenderer::OutlineHolds() const {
  if (!outlineValid_ || kind != outlineKind_) return false;
  switch (kind) {
    case ShapeKind::Rectangle: return size == outlineSize_;
    case ShapeKind::Circle: return radius == outlineRadius_ && segments == outlineSegments_;
    // For these kinds the outline is a plain copy of the points, so it serves as its own record of
    // what it was made from.
    default: return points == outline_;
  }
}

const std::vector<Vector2>& ShapeRenderer::CachedOutline() {
  if (!OutlineHolds()) {
    outline_ = Outline();
    outlineKind_ = kind;
    outlineSize_ = size;
    outlineRadius_ = radius;
    outlineSegments_ = segments;
    outlineValid_ = true;
    // Triangles and bounds compare this number with the one they were made at, and so need not
    // compare the points again.
    ++outlineGeneration_;
  }
  return outline_;
}

const std::vector<int>& ShapeRenderer::FillTriangles() {
  CachedOutline();
  if (trianglesGeneration_ != outlineGeneration_) {
    triangles_ = TriangulatePolygon(outline_);
    trianglesGeneration_ = outlineGeneration_;
  }
  return triangles_;
}

bool ShapeRenderer::WorldBounds(Vector3& min, Vector3& max) {
  if (kind == ShapeKind::Ground) return false;
  const std::vector<Vector2>& outline = CachedOutline();
  const Transform& t = transform();
  if (boundsGeneration_ != outlineGeneration_ || boundsStamp_ != t.poseStamp() ||
      boundsTransform_ != &t || boundsWidth_ != outlineWidth) {
    const glm::mat4 model = t.localToWorldMatrix();
    boundsStamp_ = t.poseStamp();  // read after the matrix, which it then describes
    boundsGeneration_ = outlineGeneration_;
    boundsTransform_ = &t;
    boundsWidth_ = outlineWidth;
    // An empty outline leaves a box around the object's origin, as large as the padding alone.
    Vector2 lo(0, 0), hi(0, 0);
    if (!outline.empty()) lo = hi = outline[0];
    for (const Vector2& p : outline) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // A mitred stroke reaches out at most a full width from its line.
    const Vector2 pad(std::max(outlineWidth, 0.f));
    lo -= pad;
    hi += pad;
    boundsMin_ = Vector3(std::numeric_limits<float>::max());
    boundsMax_ = Vector3(std::numeric_limits<float>::lowest());
    // All four corners are needed, since a turn can make any of them the outermost: a unit square
    // turned 45 degrees about z reaches about 0.707 each way, not 0.5.
    for (const Vector2 c : {lo, hi, Vector2(lo.x, hi.y), Vector2(hi.x, lo.y)}) {
      const Vector3 w(model * glm::vec4(c, 0, 1));
      boundsMin_ = glm::min(boundsMin_, w);
      boundsMax_ = glm::max(boundsMax_, w);
    }
  }
  min = boundsMin_;
  max = boundsMax_;
  return true;
}

namespace {

// Twice the signed area of the triangle o, a, b: positive when it runs counter-clockwise, 0 when
// the points lie in line.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so a corner that another
// vertex touches is not clipped.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

// Cuts off one convex corner at a time whose triangle holds no other vertex, until three are left.
// The rectangle's outline runs clockwise, so its ring becomes 3, 2, 1, 0; corner 3 is clipped as
// (0, 3, 2) and the remainder gives (2, 1, 0).
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& polygon) {
  std::vector<int> out;
  const int n = static_cast<int>(polygon.size());
  if (n < 3) return out;
  std::vector<int> ring(n);
  std::iota(ring.begin(), ring.end(), 0);
  float area = 0;
  for (int i = 0; i < n; ++i) area += Cross({0, 0}, polygon[i], polygon[(i + 1) % n]);
  // Reverses the indices and not the points, so the triangles still refer to the caller's order.
  if (area < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise

  // Ear clipping; a polygon that is not simple may leave a remainder, which is dropped
  // rather than looping for ever.
  int guard = 0;
  while (ring.size() > 3 && guard < 2 * n * n) {
    const int m = static_cast<int>(ring.size());
    bool clipped = false;
    for (int i = 0; i < m && !clipped; ++i, ++guard) {
      const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const Vector2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        const int ik = ring[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        if (InTriangle(polygon[ik], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + i);
      clipped = true;
    }
    if (!clipped) break;
  }
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

void FieldCodec<ShapeKind>::Read(const Json& j, ShapeKind& v, FieldContext&) {
  // The order must match ShapeKind, because a position here is cast to the enum: both 3 and
  // "Circle" read as Circle.
  static constexpr std::array<const char*, 5> kNames = {"Polygon", "Line", "Rectangle", "Circle",
                                                        "Ground"};
  if (j.is_number_integer()) {
    const int i = j.get<int>();
    if (i < 0 || i >= static_cast<int>(kNames.size())) throw FieldError("no shape kind " + j.dump());
    v = static_cast<ShapeKind>(i);
    return;
  }
  if (j.is_string()) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (j.get<std::string>() == kNames[i]) {
        v = static_cast<ShapeKind>(i);
        return;
      }
  }
  throw FieldError("expected a shape kind: Polygon, Line, Rectangle, Circle or Ground");
}

}  // namespace overhill
