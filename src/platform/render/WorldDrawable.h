#pragma once
// What the world pass draws: shapes, sprites and particles on the scene plane, each with a
// sorting layer and an order within it. Lower layers draw first; within a layer lower orders
// first; at equal layer and order the one farther from the camera first, then scene order.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace overhill {

class WorldDrawable : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  void Visit(Fields& f) override {
    f("sortingLayer", sortingLayer)("sortingOrder", sortingOrder);
  }
};

}  // namespace overhill
