#pragma once
// A flat vector shape on the object's local x-y plane: a filled polygon with an outline, an
// open line, a rectangle or a circle; or a ground line whose area below is filled down to the
// bottom of the screen (terrain), with its outline as the grass edge. The full 3D transform
// applies, so a shape turned about x or y shows foreshortened.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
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

  void Visit(Fields& f) override;

  // The outline or surface in local space: the points, or the rectangle's or circle's.
  std::vector<Vector2> Outline() const;
  // Triangles of the filled area (indices into Outline()), cached while the outline holds.
  const std::vector<int>& FillTriangles();
  // Whether the outline is drawn closed.
  bool closed() const { return kind != ShapeKind::Line && kind != ShapeKind::Ground; }

 private:
  std::vector<Vector2> triangulated_;
  std::vector<int> triangles_;
};

// Triangles (index triples) of a simple polygon, by ear clipping; either winding.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& polygon);

template <>
struct FieldCodec<ShapeKind> {
  static void Read(const Json& j, ShapeKind& v, FieldContext&);
};

}  // namespace overhill
