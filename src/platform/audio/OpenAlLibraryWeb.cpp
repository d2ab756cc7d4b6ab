// The browser's OpenAL (emscripten's, over WebAudio) is linked into the program.
#include "OpenAlLibrary.h"

namespace overhill {
namespace {

// Fills the table with the addresses of linked functions, so no lookup can fail at run time. A
// member left out here would stay null and crash only when called through.
OpenAlLibrary Linked() {
  OpenAlLibrary a;
  a.alcOpenDevice = &::alcOpenDevice;
  a.alcCloseDevice = &::alcCloseDevice;
  a.alcCreateContext = &::alcCreateContext;
  a.alcDestroyContext = &::alcDestroyContext;
  a.alcMakeContextCurrent = &::alcMakeContextCurrent;
  a.alcGetCurrentContext = &::alcGetCurrentContext;
  a.alcIsExtensionPresent = &::alcIsExtensionPresent;
  a.alcGetString = &::alcGetString;
  a.alcGetProcAddress = &::alcGetProcAddress;
  a.alGetError = &::alGetError;
  a.alDistanceModel = &::alDistanceModel;
  a.alListenerf = &::alListenerf;
  a.alGenSources = &::alGenSources;
  a.alDeleteSources = &::alDeleteSources;
  a.alSourcei = &::alSourcei;
  a.alSourcef = &::alSourcef;
  a.alSource3f = &::alSource3f;
  a.alGetSourcei = &::alGetSourcei;
  a.alSourcePlay = &::alSourcePlay;
  a.alSourcePause = &::alSourcePause;
  a.alSourceStop = &::alSourceStop;
  a.alSourceRewind = &::alSourceRewind;
  a.alSourceQueueBuffers = &::alSourceQueueBuffers;
  a.alSourceUnqueueBuffers = &::alSourceUnqueueBuffers;
  a.alGenBuffers = &::alGenBuffers;
  a.alDeleteBuffers = &::alDeleteBuffers;
  a.alBufferData = &::alBufferData;
  return a;
}

}  // namespace

// The reason parameter is unnamed because it is never written: this Get cannot return null, so
// callers' failure branches are not taken here.
const OpenAlLibrary* OpenAlLibrary::Get(std::string*) {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid.
  static const OpenAlLibrary linked = Linked();
  return &linked;
}

}  // namespace overhill
