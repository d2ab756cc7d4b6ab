#pragma once
// The game scene's page machine: pausing and resuming the run with the vehicle, the controls
// and the clock, the exits of the pause and result pages, and the save-point banner.
#include "ui/UIHandlerBase.h"

namespace overhill {

class UiHandler : public UIHandlerBase {
  OVERHILL_COMPONENT(UiHandler)
 public:
  Ref<GameObject> savePoint;
  Vector3 orgPos{0, 0, 0};

  void Visit(Fields& f) override;
  void Awake() override;
  void OnApplicationPause(bool paused) override;

  void PauseGame() override;
  void ResumeGame() override;
  // Pauses a run that is under way (the intro card included), as the pause button would; does
  // nothing in the tutorial, on the pause page or once the run is decided.
  void PauseIfPlaying();
  void ShowMenu();
  void NextLevel();
  void OnlyRetry();
  void ExitGame();
  void SavePointPresentation();
  void SPPresentOut();
  void SPPresentFinish();

 private:
  // Whether the pause page holds the run, and the session's pause flag it found: pausing during
  // the intro card or after a crash must not start the clock on resume.
  // A crash, the finish or the player giving up has decided the run.
  bool RunOver() const;
  bool pausedByPage_ = false;
  bool gaveUp_ = false;
  bool sessionPausedBefore_ = false;
};

}  // namespace overhill
