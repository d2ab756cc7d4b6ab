#include "OpenAlLibrary.h"

#include <dlfcn.h>

namespace overhill {
namespace {

struct Loaded {
  OpenAlLibrary library;
  std::string error;  // empty when every function was found
};

template <typename F>
void Find(void* handle, const char* name, F& function, std::string& error) {
  function = reinterpret_cast<F>(dlsym(handle, name));
  if (!function && error.empty()) error = std::string("OpenAL has no ") + name;
}

Loaded Load() {
  Loaded out;
  // The soname the build was made against on Debian: the ABI these declarations are for.
  void* handle = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    out.error = std::string("OpenAL could not be loaded: ") + (why ? why : "not found");
    return out;
  }
  OpenAlLibrary& a = out.library;
  std::string& e = out.error;
  Find(handle, "alcOpenDevice", a.alcOpenDevice, e);
  Find(handle, "alcCloseDevice", a.alcCloseDevice, e);
  Find(handle, "alcCreateContext", a.alcCreateContext, e);
  Find(handle, "alcDestroyContext", a.alcDestroyContext, e);
  Find(handle, "alcMakeContextCurrent", a.alcMakeContextCurrent, e);
  Find(handle, "alcGetCurrentContext", a.alcGetCurrentContext, e);
  Find(handle, "alcIsExtensionPresent", a.alcIsExtensionPresent, e);
  Find(handle, "alcGetString", a.alcGetString, e);
  Find(handle, "alcGetProcAddress", a.alcGetProcAddress, e);
  Find(handle, "alGetError", a.alGetError, e);
  Find(handle, "alDistanceModel", a.alDistanceModel, e);
  Find(handle, "alListenerf", a.alListenerf, e);
  Find(handle, "alGenSources", a.alGenSources, e);
  Find(handle, "alDeleteSources", a.alDeleteSources, e);
  Find(handle, "alSourcei", a.alSourcei, e);
  Find(handle, "alSourcef", a.alSourcef, e);
  Find(handle, "alSource3f", a.alSource3f, e);
  Find(handle, "alGetSourcei", a.alGetSourcei, e);
  Find(handle, "alSourcePlay", a.alSourcePlay, e);
  Find(handle, "alSourcePause", a.alSourcePause, e);
  Find(handle, "alSourceStop", a.alSourceStop, e);
  Find(handle, "alSourceQueueBuffers", a.alSourceQueueBuffers, e);
  Find(handle, "alSourceUnqueueBuffers", a.alSourceUnqueueBuffers, e);
  Find(handle, "alGenBuffers", a.alGenBuffers, e);
  Find(handle, "alDeleteBuffers", a.alDeleteBuffers, e);
  Find(handle, "alBufferData", a.alBufferData, e);
  return out;  // the library stays loaded for the life of the process
}

}  // namespace

const OpenAlLibrary* OpenAlLibrary::Get(std::string* why) {
  static const Loaded loaded = Load();
  if (!loaded.error.empty()) {
    if (why) *why = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace overhill
