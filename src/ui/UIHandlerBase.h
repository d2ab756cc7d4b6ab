#pragma once
// The page machine of the menu and game scenes: showing a page by index hides the one showing,
// waits, shows the new one and runs that page's side effects (music, the kit's report, the
// level unlock). It also carries the level-complete scoring, the failure path with its
// continue offer and countdown, the exits to the menu and the sound switches.
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace overhill {

class UIHandlerBase : public Behaviour {
  OVERHILL_COMPONENT(UIHandlerBase)
 public:
  static inline Ref<UIHandlerBase> Instance;
  // The page the next scene's handler opens on.
  static inline int StartPageIndex = 0;

  std::vector<Ref<GameObject>> pages;
  // 0 in-game score, 1 level-complete score, 2 flip counter, 3 level-complete coins.
  std::vector<Ref<Text>> textfields;
  Ref<Text> lfTitle;
  Ref<Text> lcTitle;
  Ref<Image> failtimer;
  Ref<Button> continueBtn;
  Ref<Text> _retryText;
  Ref<Text> failTxt;
  Ref<GameObject> testVideoButton;
  Ref<SoundManager> _soundManager;
  Ref<GameObject> sounOn;
  Ref<GameObject> soundOff;
  int totalContinues = 0;
  float timerVal = 4;
  bool startTimer = false;

  void Visit(Fields& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void ShowPage(int index, float delay = 0);
  virtual void PauseGame();
  virtual void ResumeGame();
  void StartGame() {}
  void Fail();
  void ShowFail(const std::string& text);
  void ShowScores();
  CoroutineHandle ShowRetryPage(int seconds);
  void VideoContinue();
  void ContinueGame();
  void cancelTimer();
  void Retry();
  void GoMenu();
  void ShowScoreIngame(const std::string& text);
  void OnUpdateVal(float value);
  void OnUpdateCash(float value);
  void OnFlipUpdate(int value);
  void SoundOn();
  void SoundOff();
  void CheckSoundBtn();

  static void ResetStatics();

 protected:
  Coroutine ShowPageFun(int index, float delay);
  void SetText(std::size_t field, const std::string& text);
  static bool InGameScene();

 private:
  void HidePages();
  void ShowPageNow(int index);
  void RunPageEffects(int index);
  void RunGamePageEffects(int index, int levelNo, int best);
  void RunMenuPageEffects(int index, int levelNo, int best);
  void PlayMusic(int clip, bool loop);
  SoundManager* Sound() const;
  Coroutine RetryAfter(int seconds);
  // Whether the application is paused: behind an advert or a page of the phone's, or out of
  // focus. The continue offer's countdown waits meanwhile.
  bool applicationPaused_ = false;
};

}  // namespace overhill
