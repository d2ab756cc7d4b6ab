/*
 * Registers the scene's sound component with the shared component registry.
 */
#include "audio/SoundManager.h"
#include "game/Registration.h"

namespace overhill {

void RegisterAudioComponents() {
  ComponentRegistry::Get().Register<SoundManager>();
}

}  // namespace overhill
