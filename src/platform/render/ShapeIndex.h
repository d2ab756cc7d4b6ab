#pragma once
// Where the enabled shapes stand along x, so that drawing visits only those near the view: a
// level is long in x, and what lies off screen should cost next to nothing.
//
// A shape that has held its world box for a while is filed by that box in cells of
// kCellWidth along x, in bands of kDepthBand in depth (the scenery stands in layers far behind
// the course, where a view sees much more of x), and its transform is watched: when it, or one up its hierarchy, moves (or is
// placed for drawing), the shape leaves the cells for the unfiled list, which every view
// visits whole. So do grounds (their fill reaches down past any box), shapes too wide for
// the cells, and shapes that have just been enabled. A change of a filed shape's own fields
// (its points, size, outline width) is not seen by any watch: a filed shape that a view
// visits has its box checked each time, and the others are checked in turn, so that every
// filed shape is checked within kAuditSweepFrames frames: such a change off screen is seen
// within two seconds.
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/Math.h"

namespace overhill {

class ShapeRenderer;
class Transform;

class ShapeIndex {
 public:
  static constexpr float kCellWidth = 8;       // world units
  static constexpr float kDepthBand = 16;      // world units
  static constexpr int kMostCells = 64;        // wider shapes stay unfiled
  static constexpr int kStillFrames = 30;      // frames a box holds before it is filed
  static constexpr int kAuditSweepFrames = 120;  // every filed shape's box is checked this often
  static constexpr int kLeastAuditedPerFrame = 64;

  // What the index keeps on each shape.
  struct Slot {
    bool listed = false;
    bool filed = false;
    std::size_t unfiledAt = 0;  // place in the unfiled list while listed and not filed
    std::int64_t band = 0, firstCell = 0, lastCell = 0;
    Vector3 boxMin{0, 0, 0}, boxMax{0, 0, 0};  // filed by, or last seen while unfiled
    int stillFrames = 0;
    std::uint64_t visited = 0;  // the view that last visited it, so it is visited once
  };

  static void Add(ShapeRenderer* shape);
  static void Remove(ShapeRenderer* shape);
  // Once a drawn frame: files the unfiled shapes whose box held, checks a few filed ones.
  static void Maintain();
  // Every shape that may show in the view of viewProjection from eye, each once, into out
  // (cleared first): each unfiled shape, and each filed one in the cells that reach into the
  // x range the view sees over the depths of its band.
  static void Near(const glm::mat4& viewProjection, const Vector3& eye,
                   std::vector<ShapeRenderer*>& out);

  static std::size_t filedCount() { return filed_; }
  static std::size_t unfiledCount() { return unfiled_.size(); }
  static void ResetStatics();

 private:
  // The filed shapes of one band of depth, and the depths their boxes take.
  struct Band {
    std::unordered_map<std::int64_t, std::vector<ShapeRenderer*>> cells;
    float zMin = 0, zMax = 0;
    std::size_t count = 0;
  };
  // The view: the pyramid from the eye through the screen's corners.
  struct View {
    Vector3 eye;
    std::array<Vector3, 4> rays;
  };

  static void OnPoseChanged(Transform& transform);
  static void File(ShapeRenderer* shape);
  static void Unfile(ShapeRenderer* shape);
  static void AddUnfiled(ShapeRenderer* shape);
  static void RemoveUnfiled(ShapeRenderer* shape);
  static std::int64_t CellOf(float x);
  // The x range (lo, hi) the view sees between two depths, empty (lo > hi) when none; false
  // when unbounded (look everywhere).
  static bool SeenRange(const View& view, float zMin, float zMax, float& lo, float& hi);

  static inline std::map<std::int64_t, Band> bands_;
  static inline std::vector<ShapeRenderer*> unfiled_;
  static inline std::size_t filed_ = 0;
  static inline std::uint64_t views_ = 0;  // counts Near calls
  static inline std::size_t auditCursor_ = 0;
};

}  // namespace overhill
