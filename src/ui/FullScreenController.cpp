/*
 * Leaves full screen, then enters it a second later and stores a flag that makes later starts skip
 * both steps.
 */
#include "ui/FullScreenController.h"

#include "platform/store/PlayerPrefs.h"

namespace overhill {

void FullScreenController::Awake() {
  if (PlayerPrefs::GetInt("EnableFullScreen", 0) != 0) return;
  Application::SetFullScreen(false);
  Invoke("ShowFullScreen", [this] { ShowFullScreen(); }, 1);
}

void FullScreenController::ShowFullScreen() {
  // The flag is written only here, so quitting within that second repeats the sequence next time.
  Application::SetFullScreen(true);
  PlayerPrefs::SetInt("EnableFullScreen", 1);
}

}  // namespace overhill
