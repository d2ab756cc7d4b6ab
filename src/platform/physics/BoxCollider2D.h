#pragma once
// A rectangle centred on the offset, optionally with rounded corners (edgeRadius grows it).
#include "Collider2D.h"

namespace overhill {

class BoxCollider2D : public Collider2D {
  OVERHILL_COMPONENT(BoxCollider2D)
 public:
  Vector2 size{1, 1};     // metres, full width and height
  float edgeRadius = 0;   // metres

  void Visit(Fields& f) override;
  void Shapes(std::vector<ColliderShape>& out) const override;

 protected:
  bool ShapeFieldsChanged() const override {
    return size != builtSize_ || edgeRadius != builtEdgeRadius_;
  }
  void RememberShapeFields() override {
    builtSize_ = size;
    builtEdgeRadius_ = edgeRadius;
  }

 private:
  Vector2 builtSize_{1, 1};
  float builtEdgeRadius_ = 0;
};

}  // namespace overhill
