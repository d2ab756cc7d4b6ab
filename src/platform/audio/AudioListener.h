#pragma once
// What every source is heard through: a master volume and a global pause. The game's sound
// switch may use either to silence everything at once. A scene may put the component on its
// camera; the settings are process-wide either way.
#include "platform/engine/Component.h"

namespace overhill {

class AudioListener : public Component {
  OVERHILL_COMPONENT(AudioListener)
 public:
  // 0..1, applied on top of each source's volume.
  static inline float volume = 1;
  // While set, every source holds its place (and its pending delay) and is silent.
  static inline bool pause = false;

  static void ResetStatics();
};

}  // namespace overhill
