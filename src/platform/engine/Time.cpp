/*
 * Puts the clock back to zero, with timeScale at 1 so scaled time runs.
 */
#include "Time.h"

namespace overhill {

void Time::ResetStatics() {
  time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
  deltaTime = unscaledDeltaTime = 0;
  timeScale = 1;
  inFixedTimeStep = false;
  frameCount = 0;
}

}  // namespace overhill
