/*
 * Registers the audio components and the output's statics, then joins the frame pipeline; a
 * repeated call adds no second frame hook.
 */
#include "AudioRegistration.h"

#include "AudioListener.h"
#include "AudioOutput.h"
#include "AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Statics.h"

namespace overhill {

void RegisterAudioOutputComponents() {
  ComponentRegistry::Get().Register<AudioSource>();
  ComponentRegistry::Get().Register<AudioListener>();
  Statics::Register<AudioOutput>();
  AudioOutput::InstallFrameHooks();
}

}  // namespace overhill
