/*
 * Puts the process-wide volume and pause back to their starting values.
 */
#include "AudioListener.h"

namespace overhill {

void AudioListener::ResetStatics() {
  volume = 1;
  pause = false;
}

}  // namespace overhill
