#include "game/Registration.h"

namespace overhill {

void RegisterAudioComponents() {}

}  // namespace overhill
