#pragma once
// A circle: the wheels' collider.
#include "Collider2D.h"

namespace overhill {

class CircleCollider2D : public Collider2D {
  OVERHILL_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;  // metres, scaled by the larger of the transform's x and y scale

  void Visit(Fields& f) override;
  void Shapes(std::vector<ColliderShape>& out) const override;

 protected:
  bool ShapeFieldsChanged() const override { return radius != builtRadius_; }
  void RememberShapeFields() override { builtRadius_ = radius; }

 private:
  float builtRadius_ = 0.5f;
};

}  // namespace overhill
