#include "platform/render/ShapeIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/matrix.hpp>

#include "platform/engine/GameObject.h"
#include "platform/render/ShapeRenderer.h"

namespace overhill {
namespace {

// Cells past this from the origin are not kept (a shape thrown far away stays unfiled).
constexpr float kFarthestFiled = 1e7f;

bool Fits(const Vector3& min, const Vector3& max) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(min[i]) || !std::isfinite(max[i])) return false;
  return std::abs(min.x) < kFarthestFiled && std::abs(max.x) < kFarthestFiled &&
         (max.x - min.x) < ShapeIndex::kCellWidth * ShapeIndex::kMostCells;
}

}  // namespace

std::int64_t ShapeIndex::CellOf(float x) {
  return static_cast<std::int64_t>(std::floor(x / kCellWidth));
}

void ShapeIndex::Add(ShapeRenderer* shape) {
  Slot& slot = shape->indexSlot_;
  if (slot.listed) return;
  slot.listed = true;
  AddUnfiled(shape);
}

void ShapeIndex::Remove(ShapeRenderer* shape) {
  Slot& slot = shape->indexSlot_;
  if (!slot.listed) return;
  if (slot.filed) Unfile(shape);
  RemoveUnfiled(shape);
  slot = Slot{};
}

void ShapeIndex::AddUnfiled(ShapeRenderer* shape) {
  Slot& slot = shape->indexSlot_;
  slot.unfiledAt = unfiled_.size();
  slot.stillFrames = 0;
  unfiled_.push_back(shape);
}

void ShapeIndex::RemoveUnfiled(ShapeRenderer* shape) {
  const std::size_t at = shape->indexSlot_.unfiledAt;
  if (at >= unfiled_.size() || unfiled_[at] != shape) return;
  // The last one takes this one's place.
  ShapeRenderer* last = unfiled_.back();
  unfiled_[at] = last;
  last->indexSlot_.unfiledAt = at;
  unfiled_.pop_back();
}

void ShapeIndex::File(ShapeRenderer* shape) {
  Slot& slot = shape->indexSlot_;
  RemoveUnfiled(shape);
  slot.filed = true;
  slot.band = static_cast<std::int64_t>(std::floor(slot.boxMin.z / kDepthBand));
  slot.firstCell = CellOf(slot.boxMin.x);
  slot.lastCell = CellOf(slot.boxMax.x);
  Band& band = bands_[slot.band];
  for (std::int64_t c = slot.firstCell; c <= slot.lastCell; ++c) band.cells[c].push_back(shape);
  band.zMin = band.count ? std::min(band.zMin, slot.boxMin.z) : slot.boxMin.z;
  band.zMax = band.count ? std::max(band.zMax, slot.boxMax.z) : slot.boxMax.z;
  ++band.count;
  ++filed_;
  // The watch fires only on a change of a valid matrix; make sure this one is.
  Transform& transform = shape->transform();
  transform.localToWorldMatrix();
  Transform::poseListener = &ShapeIndex::OnPoseChanged;
  transform.WatchPose();
}

void ShapeIndex::Unfile(ShapeRenderer* shape) {
  Slot& slot = shape->indexSlot_;
  if (auto b = bands_.find(slot.band); b != bands_.end()) {
    Band& band = b->second;
    for (std::int64_t c = slot.firstCell; c <= slot.lastCell; ++c) {
      auto it = band.cells.find(c);
      if (it == band.cells.end()) continue;
      std::vector<ShapeRenderer*>& cell = it->second;
      if (auto at = std::find(cell.begin(), cell.end(), shape); at != cell.end()) {
        *at = cell.back();
        cell.pop_back();
      }
      if (cell.empty()) band.cells.erase(it);
    }
    // An empty band goes, so its depths start afresh.
    if (--band.count == 0) bands_.erase(b);
  }
  slot.filed = false;
  --filed_;
  AddUnfiled(shape);
}

void ShapeIndex::OnPoseChanged(Transform& transform) {
  for (const auto& c : transform.gameObject()->components())
    if (auto* shape = dynamic_cast<ShapeRenderer*>(c.get()); shape && shape->indexSlot_.filed)
      Unfile(shape);
}

void ShapeIndex::Maintain() {
  for (std::size_t i = 0; i < unfiled_.size();) {
    ShapeRenderer* shape = unfiled_[i];
    Slot& slot = shape->indexSlot_;
    Vector3 min, max;
    if (!shape->WorldBounds(min, max) || !Fits(min, max)) {
      slot.stillFrames = 0;
      ++i;
      continue;
    }
    if (slot.stillFrames > 0 && min == slot.boxMin && max == slot.boxMax) {
      ++slot.stillFrames;
    } else {
      slot.stillFrames = 1;
      slot.boxMin = min;
      slot.boxMax = max;
    }
    if (slot.stillFrames >= kStillFrames) File(shape);  // the last unfiled one moves to i
    else ++i;
  }
  // Some filed shapes in turn, for changes of their own fields that no watch reports.
  const std::vector<ShapeRenderer*>& live = ShapeRenderer::live();
  const std::size_t audited = std::max<std::size_t>(
      kLeastAuditedPerFrame, (live.size() + kAuditSweepFrames - 1) / kAuditSweepFrames);
  for (std::size_t k = 0; k < live.size() && k < audited; ++k) {
    if (auditCursor_ >= live.size()) auditCursor_ = 0;
    ShapeRenderer* shape = live[auditCursor_++];
    const Slot& slot = shape->indexSlot_;
    Vector3 min, max;
    if (slot.filed && (!shape->WorldBounds(min, max) || min != slot.boxMin || max != slot.boxMax))
      Unfile(shape);
  }
}

bool ShapeIndex::SeenRange(const View& view, float zMin, float zMax, float& lo, float& hi) {
  // Nothing is clipped near or far before the boxes are tested, so the view is the whole
  // pyramid. Cut by the slab of depths, it is bounded when every corner ray leaves the slab;
  // then its corners are the eye (when inside) and the rays' crossings of the slab's faces.
  lo = std::numeric_limits<float>::max();
  hi = std::numeric_limits<float>::lowest();
  auto take = [&](float x) {
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  };
  const Vector3& eye = view.eye;
  if (eye.z >= zMin && eye.z <= zMax) take(eye.x);
  int side = 0;
  for (const Vector3& ray : view.rays) {
    if (!(std::abs(ray.z) > 1e-6f * glm::length(ray))) return false;  // along the slab
    const int s = ray.z > 0 ? 1 : -1;
    if (side != 0 && s != side) return false;  // some ray in between runs along the slab
    side = s;
    for (const float z : {zMin, zMax}) {
      const float t = (z - eye.z) / ray.z;
      if (t >= 0) take(eye.x + t * ray.x);
    }
  }
  if (lo > hi) return true;  // the slab lies behind the eye
  if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
  // A margin, so that rounding never leaves out a box that touches the edge.
  const float margin = 1 + 0.01f * (hi - lo);
  lo -= margin;
  hi += margin;
  return true;
}

void ShapeIndex::Near(const glm::mat4& viewProjection, const Vector3& eye,
                      std::vector<ShapeRenderer*>& out) {
  out.clear();
  const std::uint64_t visit = ++views_;
  for (ShapeRenderer* shape : unfiled_) {
    shape->indexSlot_.visited = visit;
    out.push_back(shape);
  }
  if (filed_ == 0) return;
  View view{eye, {}};
  const glm::mat4 inverse = glm::inverse(viewProjection);
  std::size_t r = 0;
  for (const float cx : {-1.f, 1.f})
    for (const float cy : {-1.f, 1.f}) {
      const glm::vec4 far = inverse * glm::vec4(cx, cy, 1, 1);  // a corner of the far plane
      view.rays[r++] = std::abs(far.w) < 1e-12f ? Vector3(0) : Vector3(far) / far.w - eye;
    }
  std::vector<ShapeRenderer*> changed;  // filed shapes whose box changed by their own fields
  auto take = [&](ShapeRenderer* shape) {
    Slot& slot = shape->indexSlot_;
    if (slot.visited == visit) return;
    slot.visited = visit;
    out.push_back(shape);
    Vector3 min, max;
    if (!shape->WorldBounds(min, max) || min != slot.boxMin || max != slot.boxMax)
      changed.push_back(shape);
  };
  for (auto& entry : bands_) {
    Band& band = entry.second;
    float lo = 0, hi = 0;
    const bool bounded = SeenRange(view, band.zMin, band.zMax, lo, hi);
    if (bounded && lo > hi) continue;
    const std::int64_t first = bounded ? CellOf(lo) : 0, last = bounded ? CellOf(hi) : -1;
    if (bounded && static_cast<std::size_t>(last - first) <= band.cells.size()) {
      for (std::int64_t c = first; c <= last; ++c)
        if (auto it = band.cells.find(c); it != band.cells.end())
          for (ShapeRenderer* shape : it->second) take(shape);
    } else {
      for (auto& [c, cell] : band.cells)
        if (!bounded || (c >= first && c <= last))
          for (ShapeRenderer* shape : cell) take(shape);
    }
  }
  for (ShapeRenderer* shape : changed)
    if (shape->indexSlot_.filed) Unfile(shape);
}

void ShapeIndex::ResetStatics() {
  for (ShapeRenderer* shape : unfiled_) shape->indexSlot_ = Slot{};
  for (auto& entry : bands_)
    for (auto& [c, cell] : entry.second.cells)
      for (ShapeRenderer* shape : cell) shape->indexSlot_ = Slot{};
  bands_.clear();
  unfiled_.clear();
  filed_ = 0;
  auditCursor_ = 0;
}

}  // namespace overhill
