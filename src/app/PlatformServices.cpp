#include "app/PlatformServices.h"

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Log.h"
#include "platform/store/DefaultProfileDir.h"
#include "platform/store/PlayerPrefs.h"

namespace overhill {

void StartPlatformServices(const std::string& profileDir, bool headless) {
  const std::string dir = profileDir.empty() ? DefaultProfileDir() : profileDir;
  // Throws ProfileInUse when another game holds the profile: this one must not start.
  if (!PlayerPrefs::Open(dir))
    Log::Warningf("the profile {} cannot be written; what it holds is read, and changes are "
                  "kept until they can be saved",
                  dir);
  AudioOutput::Init(headless);
}

void StopPlatformServices() {
  AudioOutput::Shutdown();
  PlayerPrefs::Close();
}

}  // namespace overhill
