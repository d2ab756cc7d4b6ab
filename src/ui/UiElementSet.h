#pragma once
// A group of a page's elements that enter and leave together: how far they travel, how long
// each takes, and the stagger between them.
#include <vector>

#include "platform/engine/Engine.h"

namespace overhill {

struct UiElementSet {
  std::vector<Ref<GameObject>> elements;
  float distance = 500;      // canvas units
  float time = 0.4f;         // seconds per element
  float Delay = 0;           // seconds before the first element enters
  float elementsDelay = 0.01f;  // extra seconds per element index
  bool needFade = true;

  void Visit(Fields& f) {
    f("elements", elements)("distance", distance)("time", time)("Delay", Delay)(
        "elementsDelay", elementsDelay)("needFade", needFade);
  }
  float StartDelay(std::size_t index) const { return Delay + index * elementsDelay; }
};

}  // namespace overhill
