/*
 * Runs the folders' registration functions in a fixed order, platform first. A static flag, set
 * before the first, makes repeat calls return.
 */
#include "game/Game.h"

#include "game/Registration.h"

namespace overhill {

void RegisterGame() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlatformComponents();
  RegisterDemoComponents();
  RegisterDrivingComponents();
  RegisterLevelComponents();
  RegisterUiComponents();
  RegisterProgressComponents();
  RegisterAudioComponents();
  RegisterKitComponents();
  RegisterServicesComponents();
}

}  // namespace overhill
