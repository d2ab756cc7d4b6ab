#include "app/PlatformServices.h"

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Log.h"
#include "platform/sdk/OneSignal.h"
#include "platform/store/DefaultProfileDir.h"
#include "platform/store/PlayerPrefs.h"

namespace overhill {

void StartPlatformServices(const std::string& profileDir, bool headless) {
  const std::string dir = profileDir.empty() ? DefaultProfileDir() : profileDir;
  if (!PlayerPrefs::Open(dir))
    Log::Warningf("the profile {} could not be opened; progress is kept in memory only", dir);
  AudioOutput::Init(headless);
  OneSignal::OpenService(dir);
}

void StopPlatformServices() {
  OneSignal::CloseService();
  AudioOutput::Shutdown();
  PlayerPrefs::Close();
}

}  // namespace overhill
