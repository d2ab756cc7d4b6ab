#pragma once
// A flat vector shape on the object's local x-y plane: a filled polygon with an outline, an
// open line, a rectangle or a circle; or a ground line whose area below is filled down to the
// bottom of the screen (terrain), with its outline as the grass edge. The full 3D transform
// applies, so a shape turned about x or y shows foreshortened.
#include <glm/mat4x4.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/ShapeIndex.h"
#include "platform/render/WorldDrawable.h"

namespace overhill {

enum class ShapeKind { Polygon, Line, Rectangle, Circle, Ground };

class ShapeRenderer : public WorldDrawable {
  OVERHILL_COMPONENT(ShapeRenderer)
 public:
  ShapeKind kind = ShapeKind::Polygon;
  // Polygon, Line and Ground: local points (a polygon closes itself; Ground runs left to right).
  std::vector<Vector2> points;
  Vector2 size{1, 1};      // Rectangle, centred on the object
  float radius = 0.5f;     // Circle
  int segments = 32;       // Circle
  Color fillColor = Color::White();
  bool filled = true;
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // world units; 0: no outline

  ~ShapeRenderer() override;
  void Visit(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // The outline or surface in local space: the points, or the rectangle's or circle's.
  std::vector<Vector2> Outline() const;
  // The same, kept while the fields that shape it hold.
  const std::vector<Vector2>& CachedOutline();
  // Triangles of the filled area (indices into Outline()), cached while the outline holds.
  const std::vector<int>& FillTriangles();
  // Whether the outline is drawn closed.
  bool closed() const { return kind != ShapeKind::Line && kind != ShapeKind::Ground; }

  // The box in world space that holds everything the shape draws, outline width included,
  // kept while the outline and the world matrix hold. False for a ground, whose fill reaches
  // down past any box.
  bool WorldBounds(Vector3& min, Vector3& max);

  // Every shape enabled on an active object, in no particular order (drawing sorts them, and
  // finds those near the view through ShapeIndex).
  static const std::vector<ShapeRenderer*>& live() { return live_; }
  static void ResetStatics();

 private:
  friend class ShapeIndex;
  bool OutlineHolds() const;

  static inline std::vector<ShapeRenderer*> live_;
  std::ptrdiff_t liveIndex_ = -1;
  ShapeIndex::Slot indexSlot_;

  // What the cached outline was made from.
  std::vector<Vector2> outline_;
  ShapeKind outlineKind_ = ShapeKind::Polygon;
  Vector2 outlineSize_{0, 0};
  float outlineRadius_ = 0;
  int outlineSegments_ = 0;
  bool outlineValid_ = false;
  std::uint64_t outlineGeneration_ = 0;  // bumped when the outline is remade

  std::vector<int> triangles_;
  std::uint64_t trianglesGeneration_ = ~std::uint64_t{0};

  // The world box, and what it was worked out from.
  Vector3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
  std::uint64_t boundsGeneration_ = ~std::uint64_t{0};
  unsigned boundsStamp_ = 0;
  const void* boundsTransform_ = nullptr;
  float boundsWidth_ = -1;
};

// Triangles (index triples) of a simple polygon, by ear clipping; either winding.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& polygon);

template <>
struct FieldCodec<ShapeKind> {
  static void Read(const Json& j, ShapeKind& v, FieldContext&);
};

}  // namespace overhill
