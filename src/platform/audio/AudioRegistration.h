#pragma once
namespace overhill {
// The audio components (AudioSource, AudioListener), their statics and the frame hooks.
void RegisterAudioOutputComponents();
}  // namespace overhill
