/*
 * Fills the table of OpenAL functions that the sound backend calls through, looking each one up by
 * name in the shared library at run time. The first Get runs Load, which gathers the pointers and
 * the error text into one value; later calls answer from that value.
 */
#include "OpenAlLibrary.h"

#include "platform/engine/SharedLibrary.h"

namespace overhill {
namespace {

using Loaded = LoadedFunctions<OpenAlLibrary>;

Loaded Load() {
  // The soname the build was made against on Debian: the ABI these declarations are for.
  SharedLibrary library("libopenal.so.1", "OpenAL");
  Loaded out;
  OpenAlLibrary& a = out.functions;
  // The string and the member must name the same function, since the compiler cannot compare them.
  // A function added to the struct needs a line here too.
  library.Find("alcOpenDevice", a.alcOpenDevice);
  library.Find("alcCloseDevice", a.alcCloseDevice);
  library.Find("alcCreateContext", a.alcCreateContext);
  library.Find("alcDestroyContext", a.alcDestroyContext);
  library.Find("alcMakeContextCurrent", a.alcMakeContextCurrent);
  library.Find("alcGetCurrentContext", a.alcGetCurrentContext);
  library.Find("alcIsExtensionPresent", a.alcIsExtensionPresent);
  library.Find("alcGetString", a.alcGetString);
  library.Find("alcGetProcAddress", a.alcGetProcAddress);
  library.Find("alGetError", a.alGetError);
  library.Find("alDistanceModel", a.alDistanceModel);
  library.Find("alListenerf", a.alListenerf);
  library.Find("alGenSources", a.alGenSources);
  library.Find("alDeleteSources", a.alDeleteSources);
  library.Find("alSourcei", a.alSourcei);
  library.Find("alSourcef", a.alSourcef);
  library.Find("alSource3f", a.alSource3f);
  library.Find("alGetSourcei", a.alGetSourcei);
  library.Find("alSourcePlay", a.alSourcePlay);
  library.Find("alSourcePause", a.alSourcePause);
  library.Find("alSourceStop", a.alSourceStop);
  library.Find("alSourceRewind", a.alSourceRewind);
  library.Find("alSourceQueueBuffers", a.alSourceQueueBuffers);
  library.Find("alSourceUnqueueBuffers", a.alSourceUnqueueBuffers);
  library.Find("alGenBuffers", a.alGenBuffers);
  library.Find("alDeleteBuffers", a.alDeleteBuffers);
  library.Find("alBufferData", a.alBufferData);
  // Read after the last Find, so that it covers everything the library has recorded by then.
  out.error = library.error();
  return out;
}

}  // namespace

const OpenAlLibrary* OpenAlLibrary::Get(std::string* why) {
  // Threads that arrive together wait for one Load. A result that carries an error is kept as
  // well, so a later call does not try again.
  static const Loaded loaded = Load();
  return loaded.Get(why);
}

}  // namespace overhill
