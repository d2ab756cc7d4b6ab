#include "app/PlatformServices.h"

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Log.h"
#include "platform/sdk/OneSignal.h"
#include "platform/sdk/PlayGamesPlatform.h"
#include "platform/store/DefaultProfileDir.h"
#include "platform/store/PlayerPrefs.h"

namespace overhill {

void StartPlatformServices(const std::string& profileDir, bool headless, bool memoryProfile) {
  const std::string dir = profileDir.empty() ? DefaultProfileDir() : profileDir;
  // Throws ProfileInUse when another game holds the profile: this one must not start.
  if (memoryProfile)
    PlayerPrefs::Close();  // its first use opens a fresh store in memory
  else if (!PlayerPrefs::Open(dir))
    Log::Warningf("the profile {} cannot be written; what it holds is read, and changes are "
                  "kept until they can be saved",
                  dir);
  AudioOutput::Init(headless);
  // A replay in memory leaves the profile's notification service alone too.
  if (!memoryProfile) {
    OneSignal::OpenService(dir);
    PlayGamesPlatform::OpenService(dir);
  }
}

void StopPlatformServices() {
  OneSignal::CloseService();
  PlayGamesPlatform::CloseService();
  AudioOutput::Shutdown();
  PlayerPrefs::Close();
}

}  // namespace overhill
