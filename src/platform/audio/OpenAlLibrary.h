#pragma once
// OpenAL, loaded when the sound device opens rather than when the program starts: the device
// opens on a thread of its own while the scenes load, so mapping and relocating OpenAL Soft and
// the sound libraries it pulls in leaves the main thread's start, and a headless run never
// loads them at all. The browser's OpenAL is linked in and filled in here as it is.
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

namespace overhill {

// The functions the sound backend calls, by their own names.
struct OpenAlLibrary {
  decltype(&::alcOpenDevice) alcOpenDevice = nullptr;
  decltype(&::alcCloseDevice) alcCloseDevice = nullptr;
  decltype(&::alcCreateContext) alcCreateContext = nullptr;
  decltype(&::alcDestroyContext) alcDestroyContext = nullptr;
  decltype(&::alcMakeContextCurrent) alcMakeContextCurrent = nullptr;
  decltype(&::alcGetCurrentContext) alcGetCurrentContext = nullptr;
  decltype(&::alcIsExtensionPresent) alcIsExtensionPresent = nullptr;
  decltype(&::alcGetString) alcGetString = nullptr;
  decltype(&::alcGetProcAddress) alcGetProcAddress = nullptr;
  decltype(&::alGetError) alGetError = nullptr;
  decltype(&::alDistanceModel) alDistanceModel = nullptr;
  decltype(&::alListenerf) alListenerf = nullptr;
  decltype(&::alGenSources) alGenSources = nullptr;
  decltype(&::alDeleteSources) alDeleteSources = nullptr;
  decltype(&::alSourcei) alSourcei = nullptr;
  decltype(&::alSourcef) alSourcef = nullptr;
  decltype(&::alSource3f) alSource3f = nullptr;
  decltype(&::alGetSourcei) alGetSourcei = nullptr;
  decltype(&::alSourcePlay) alSourcePlay = nullptr;
  decltype(&::alSourcePause) alSourcePause = nullptr;
  decltype(&::alSourceStop) alSourceStop = nullptr;
  decltype(&::alSourceRewind) alSourceRewind = nullptr;
  decltype(&::alSourceQueueBuffers) alSourceQueueBuffers = nullptr;
  decltype(&::alSourceUnqueueBuffers) alSourceUnqueueBuffers = nullptr;
  decltype(&::alGenBuffers) alGenBuffers = nullptr;
  decltype(&::alDeleteBuffers) alDeleteBuffers = nullptr;
  decltype(&::alBufferData) alBufferData = nullptr;

  // The library, loaded once for the process (from any thread); null with why set when it
  // cannot be loaded (then there is no sound device).
  static const OpenAlLibrary* Get(std::string* why);
};

}  // namespace overhill
