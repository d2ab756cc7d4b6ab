#pragma once
// A small state animator: named triggers that play a short clip on the object. A clip is a
// punch of the object's scale (a squash and stretch), which is all the game's objects animate
// with; a trigger with no clip is remembered and does nothing else.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace overhill {

class Animator : public Component {
  OVERHILL_COMPONENT(Animator)
 public:
  struct Clip {
    std::string trigger;
    Vector3 punch{0.1f, 0.1f, 0};  // scale added at the clip's peak
    float duration = 0.4f;          // seconds
    float delay = 0;                // seconds from the trigger to the clip's start
    void Visit(Fields& f) {
      f("trigger", trigger)("punch", punch)("duration", duration)("delay", delay);
    }
  };

  std::vector<Clip> clips;

  void Visit(Fields& f) override;
  // Plays the clip of that trigger.
  void SetTrigger(const std::string& trigger);
  const std::string& lastTrigger() const { return lastTrigger_; }

 private:
  std::string lastTrigger_;
};

}  // namespace overhill
