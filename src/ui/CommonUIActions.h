#pragma once
// What every animated page offers its buttons besides the animation.
#include "platform/engine/Engine.h"

namespace overhill {

class CommonUIActions : public Behaviour {
  OVERHILL_COMPONENT(CommonUIActions)
 public:
  // The more-games list opens from the kit's own buttons; a page button bound here does nothing.
  void ShowMoreGames() {}
  void Visit(Fields& f) override {
    f.Method("ShowMoreGames", this, &CommonUIActions::ShowMoreGames);
  }
};

}  // namespace overhill
