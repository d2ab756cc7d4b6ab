/*
 * Drives the pages of both the menu and the game scene: it sends the old pages out, brings the new
 * one in, then runs that page's music, advertising calls and progress updates. The active scene's
 * name decides which set of page numbers applies. It also runs the continue offer after a failed
 * run, where Fail starts a countdown that Update carries to the level-failed page unless
 * ContinueGame or cancelTimer stops it. Scene changes pass the wanted first page through the
 * static StartPageIndex, which the next scene's handler reads in Start.
 */
#include "ui/UIHandlerBase.h"

#include <cmath>

#include "driving/MobileControls.h"
#include "level/GameManager.h"
#include "platform/engine/FrameTimers.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Canvas.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/StoreManager.h"
#include "ui/AdManagerLink.h"
#include "ui/UIBase.h"
#include "ui/PageIndex.h"

namespace overhill {

namespace {
// The value the countdown is put back to by ContinueGame and cancelTimer, ready for the next
// failure.
constexpr float kContinueSeconds = 4;
// The ring shows the countdown out of five, so it starts short of full.
constexpr float kRingSeconds = 5;
// The offer stays on screen this long after the button stops working.
constexpr float kOfferLinger = -2;

// Switches only the Canvas component, so the object that carries the controls stays active.
void SetControlsCanvas(bool on) {
  if (auto* controls = MobileControls::instance.get())
    if (auto* canvas = controls->gameObject()->GetComponent<Canvas>()) canvas->SetEnabled(on);
}
}  // namespace

void UIHandlerBase::Visit(Fields& f) {
  f("pages", pages)("textfields", textfields)("lfTitle", lfTitle)("lcTitle", lcTitle)(
      "failtimer", failtimer)("continueBtn", continueBtn)("_retryText", _retryText)(
      "failTxt", failTxt)("testVideoButton", testVideoButton)("_soundManager", _soundManager)(
      "sounOn", sounOn)("soundOff", soundOff);
  // Wrapped in a lambda because a bound button supplies just the page number; the delay keeps its
  // default.
  f.Method("ShowPage", [this](int i) { ShowPage(i); });
  f.Method("PauseGame", this, &UIHandlerBase::PauseGame);
  f.Method("ResumeGame", this, &UIHandlerBase::ResumeGame);
  f.Method("StartGame", this, &UIHandlerBase::StartGame);
  f.Method("Fail", this, &UIHandlerBase::Fail);
  f.Method("ShowFail", this, &UIHandlerBase::ShowFail);
  f.Method("ShowScores", this, &UIHandlerBase::ShowScores);
  f.Method("ShowRetryPage", this, &UIHandlerBase::ShowRetryPage);
  f.Method("VideoContinue", this, &UIHandlerBase::VideoContinue);
  f.Method("ContinueGame", this, &UIHandlerBase::ContinueGame);
  f.Method("cancelTimer", this, &UIHandlerBase::cancelTimer);
  f.Method("Retry", this, &UIHandlerBase::Retry);
  f.Method("GoMenu", this, &UIHandlerBase::GoMenu);
  f.Method("SoundOn", this, &UIHandlerBase::SoundOn);
  f.Method("SoundOff", this, &UIHandlerBase::SoundOff);
  f.Method("ShowScoreIngame", this, &UIHandlerBase::ShowScoreIngame);
  f.Method("OnFlipUpdate", this, &UIHandlerBase::OnFlipUpdate);
  f.Method("OnUpdateVal", this, &UIHandlerBase::OnUpdateVal);
  f.Method("OnUpdateCash", this, &UIHandlerBase::OnUpdateCash);
}

void UIHandlerBase::Awake() {
  Instance = this;
  CheckSoundBtn();
}

void UIHandlerBase::Start() {
  PlayerPrefs::GetInt(GameEnums::ProfilePic, 0);  // read and, as ever, unused
  Log::Infof(" StartPageIndex {}", StartPageIndex);
  if (InGameScene()) {
    // The game's runs and their recorded solutions are timed with its first page a frame on.
    StartCoroutine(ShowPageFun(StartPageIndex, 0));
  } else {
    // Nothing of the menu's pages is on screen yet: its first page shows in the frame that
    // starts the scene rather than after a frame of the bare background.
    HidePages();
    // Called directly instead of through ShowPage, whose coroutine would wait before showing the
    // page.
    ShowPageNow(StartPageIndex);
  }
  if (InGameScene() && testVideoButton) testVideoButton->SetActive(false);
}

bool UIHandlerBase::InGameScene() { return SceneManager::GetActiveScene().name == "MainGame"; }

void UIHandlerBase::ShowPage(int index, float delay) { StartCoroutine(ShowPageFun(index, delay)); }

// Animated pages only begin their exit here and deactivate themselves when it ends, so an old page
// can still be visible while the next one enters. Pages without a UIBase vanish at once.
void UIHandlerBase::HidePages() {
  for (auto& ref : pages) {
    GameObject* page = ref.get();
    if (!page || !page->activeSelf()) continue;
    if (auto* animated = page->GetComponent<UIBase>()) animated->TweenOutAllElements();
    else page->SetActive(false);
  }
}

// The delay holds back only the new page; the old ones are told to leave before the wait.
Coroutine UIHandlerBase::ShowPageFun(int index, float delay) {
  HidePages();
  co_await WaitForSeconds{delay};
  ShowPageNow(index);
}

// An index outside the list, or an empty slot, shows nothing but still runs the effects.
// FailReport depends on this: with five pages, index 5 fails the range test and still reaches
// RunPageEffects.
void UIHandlerBase::ShowPageNow(int index) {
  if (index >= 0 && index < static_cast<int>(pages.size()) && pages[index]) {
    GameObject* page = pages[index].get();
    // A page still on its way out (shown again within its exit) must come back, not be
    // switched off by the end of that exit with nothing left on screen.
    if (auto* animated = page->GetComponent<UIBase>()) animated->Show();
    else page->SetActive(true);
  }
  Log::Infof("page Index {}", index);
  // Must come before the page effects: the level-failed and level-complete cases open this list
  // again, and hiding it afterwards would close it straight away.
  if (AdManagerLink::exists()) AdManagerLink::HideLCMoreGames();
  RunPageEffects(index);
}

void UIHandlerBase::RunPageEffects(int index) {
  const FrameTimers::Scope timer("page effects");
  // currentLevel counts from zero, so level index 0 is titled and reported as level 1.
  const int levelNo = LevelSelectionHandler::currentLevel + 1;
  const int best = PlayerPrefs::GetInt(GameEnums::bestScore, 0);
  // The same index means different pages in the two scenes: 1 is LevelFailed in the game but
  // Settings in the menu.
  if (InGameScene()) RunGamePageEffects(index, levelNo, best);
  else RunMenuPageEffects(index, levelNo, best);
}

void UIHandlerBase::PlayMusic(int clip, bool loop) {
  const FrameTimers::Scope timer("music start");
  if (Sound()) Sound()->PlayBgOf(clip, loop, 0);
}

void UIHandlerBase::RunGamePageEffects(int index, int levelNo, int best) {
  const std::string title = "Level " + std::to_string(levelNo);
  switch (index) {
    case GamePage::InGame:
      totalContinues = 0;
      PlayMusic(0, true);
      AdManagerLink::RunActions(AdManagerLink::InGame, 1, 0);
      break;
    case GamePage::LevelFailed:
      if (lfTitle) lfTitle->text = title;
      PlayMusic(1, false);
      AdManagerLink::RunActions(AdManagerLink::LF, levelNo, best);
      AdManagerLink::ShowLCMoreGames();
      break;
    case GamePage::LevelComplete: {
      Log::Infof("current Scene {} pageIndex {}", SceneManager::GetActiveScene().name, index);
      if (lcTitle) lcTitle->text = title;
      if (AdManagerLink::exists()) {
        Log::Infof("unlocked {} best Score {}", LevelSelectionHandler::currentLevel, best);
        AdManagerLink::RunActions(AdManagerLink::LC, levelNo, best);
        AdManagerLink::ShowLCMoreGames();
      }
      PlayMusic(2, false);
      // The unlock is applied as the page appears, and the result is stored in the static that
      // level selection shares.
      LevelSelectionHandler::unlockedLevels =
          StoreManager::ApplyLevelUnlock(LevelSelectionHandler::currentLevel);
      break;
    }
    case GamePage::ContinueOffer:
      AdManagerLink::RunActions(AdManagerLink::PreLF, 1, 0);
      // The offer plays no clip of its own; the level-failed page starts the next one if the offer
      // runs out.
      if (Sound()) Sound()->StopBgM();
      break;
    // Makes the same kit calls as LevelFailed, but leaves the title and the music alone.
    case GamePage::FailReport:
      AdManagerLink::RunActions(AdManagerLink::LF, levelNo, best);
      AdManagerLink::ShowLCMoreGames();
      break;
    default:
      break;
  }
}

void UIHandlerBase::RunMenuPageEffects(int index, int levelNo, int best) {
  switch (index) {
    case MenuPage::MainMenu:
      totalContinues = 0;
      PlayMusic(0, true);
      AdManagerLink::RunActions(AdManagerLink::Menu, 1, 0);
      break;
    case MenuPage::Settings:
      PlayMusic(1, true);
      break;
    case MenuPage::Credits:
      Log::Infof("current Scene {} pageIndex {}", SceneManager::GetActiveScene().name, index);
      break;
    case MenuPage::LevelSelection:
      // The level is one or two presses away: its scene is parsed while the player chooses.
      // (The level and the scenery it shows are read as it is built.)
      SceneManager::ReadAhead("MainGame");
      PlayMusic(1, false);
      AdManagerLink::RunActions(AdManagerLink::LvlSelection, levelNo, best);
      break;
    case MenuPage::Garage:
      SceneManager::ReadAhead("MainGame");  // the garage can also be reached from a level's end
      AdManagerLink::RunActions(AdManagerLink::Upgrade, levelNo, best);
      break;
    default:
      break;
  }
}

SoundManager* UIHandlerBase::Sound() const {
  // A scene that left the reference empty still has its scene's manager.
  return _soundManager ? _soundManager.get() : SoundManager::obj.get();
}

void UIHandlerBase::PauseGame() {
  // The flag changes at the call itself, before the page coroutine has shown anything.
  GameManager::isPause = true;
  ShowPage(GamePage::Pause);
}

void UIHandlerBase::ResumeGame() {
  GameManager::isPause = false;
  ShowPage(GamePage::InGame);
}

// Slot 0 holds the score text during a run, 1 the final score, 2 the flip multiplier and 3 the
// coins. A short list or an empty slot is skipped, so a scene may leave labels out.
void UIHandlerBase::SetText(std::size_t field, const std::string& text) {
  if (field < textfields.size() && textfields[field]) textfields[field]->text = text;
}

// Doubles the score and pays four coins for each doubled point. A score of 50 is first written as
// 50, then becomes 100 and earns 400 coins. Every call doubles Score again and pays again, so call
// it once per finished run.
void UIHandlerBase::ShowScores() {
  Log::Info("Show Scores");
  SetText(1, std::to_string(GameManager::Score));
  GameManager::Score *= 2;
  GameManager::coinsCollected = GameManager::Score * 4;
  const float kDelay = 0.5f, kDuration = 2;
  Tween::Value(gameObject(), 0, static_cast<float>(GameManager::Score), kDuration,
               [this](float v) { OnUpdateVal(v); })
      .SetDelay(kDelay)
      .SetEase(Ease::OutExpo);
  Tween::Value(gameObject(), 0, static_cast<float>(GameManager::coinsCollected), kDuration,
               [this](float v) { OnUpdateCash(v); })
      .SetDelay(kDelay)
      .SetEase(Ease::OutExpo);
  // Coins and best score are booked at once, not when the counting ends, so leaving the page early
  // loses nothing. The best score is compared using the doubled value.
  StoreManager::AddCoins(GameManager::coinsCollected, false);
  StoreManager::ApplyBestScore(GameManager::Score);
}

void UIHandlerBase::OnUpdateVal(float value) {
  // Rounds to the nearest whole number, so 99.6 reads 100; a plain cast would show 99.
  SetText(1, std::to_string(static_cast<int>(std::lround(value))));
}

void UIHandlerBase::OnUpdateCash(float value) {
  SetText(3, std::to_string(static_cast<int>(std::lround(value))));
}

void UIHandlerBase::OnFlipUpdate(int value) { SetText(2, "X" + std::to_string(value)); }

void UIHandlerBase::ShowScoreIngame(const std::string& text) { SetText(0, text); }

void UIHandlerBase::Fail() {
  Log::Infof("Fail {} totalContinues {}", GameManager::Score, totalContinues);
  SetControlsCanvas(false);
  startTimer = true;
  // ContinueGame raises totalContinues, so the offer appears at counts 0, 1 and 2. After three
  // continues the next failure goes to the level-failed page after one second.
  if (totalContinues > 2) ShowRetryPage(1);
  else ShowPage(GamePage::ContinueOffer);
}

void UIHandlerBase::ShowFail(const std::string& text) {
  Fail();
  if (failTxt) failTxt->text = text;
}

void UIHandlerBase::Update() {
  if (!startTimer) return;
  // The offer waits while its video plays, or anything else of the phone's covers the game:
  // on a phone the game stands still behind them, and a video watched to its end must find
  // the offer still open rather than the level-failed page (and its interstitial) beneath it.
  if (AdManagerLink::RewardVideoOnScreen() || applicationPaused_) return;
  // From 4, the ring starts at 4 / 5 = 0.8 full. The button goes dead at 0, after four seconds,
  // and the level-failed page is requested at -2, after six.
  timerVal -= Time::deltaTime;
  if (failtimer) failtimer->SetFillAmount(timerVal / kRingSeconds);
  if (timerVal <= 0 && continueBtn) continueBtn->interactable = false;
  if (timerVal <= kOfferLinger) {
    // Cleared first, so later frames return early and do not request the page again.
    startTimer = false;
    ShowRetryPage(0);
  }
}

void UIHandlerBase::OnApplicationPause(bool paused) { applicationPaused_ = paused; }

CoroutineHandle UIHandlerBase::ShowRetryPage(int seconds) {
  return StartCoroutine(RetryAfter(seconds));
}

Coroutine UIHandlerBase::RetryAfter(int seconds) {
  co_await WaitForSeconds{static_cast<float>(seconds)};
  // Challenge mode labels the button Retry; other modes say Next.
  if (_retryText) _retryText->text = GameManager::_mode == GameMode::challenge ? "Retry" : "Next";
  Log::Info("ShowRetryPage ");
  ShowPage(GamePage::LevelFailed);
}

void UIHandlerBase::VideoContinue() {
  // With no kit, or no video hook, the continue is granted without a video.
  if (!AdManagerLink::exists() || !AdManagerLink::showRewardVideo) {
    ContinueGame();
    return;
  }
  // The answer may come after this handler has gone with its scene, so the callback holds a Ref
  // and tests it. Without a reward nothing is called, and the countdown resumes once the video is
  // off the screen.
  Ref<UIHandlerBase> self(this);
  AdManagerLink::showRewardVideo([self](bool rewarded) {
    if (rewarded && self) self->ContinueGame();
  });
}

void UIHandlerBase::ContinueGame() {
  Log::Info("Continue Game ");
  // Stops the countdown and refills it before the run goes on, so Update cannot open the
  // level-failed page over a resumed game.
  startTimer = false;
  ++totalContinues;
  timerVal = kContinueSeconds;
  if (auto* session = GameManager::Instance.get()) session->Contiue();
}

// Ends the offer without counting a continue or resuming the run.
void UIHandlerBase::cancelTimer() {
  timerVal = kContinueSeconds;
  startTimer = false;
}

void UIHandlerBase::Retry() {
  // Set before the load because this handler goes with its scene; the static carries the choice to
  // the menu's handler, which opens the garage.
  StartPageIndex = MenuPage::Garage;
  SceneManager::LoadScene("Menu");
}

void UIHandlerBase::GoMenu() {
  StartPageIndex = MenuPage::MainMenu;
  SceneManager::LoadScene("Menu");
}

void UIHandlerBase::SoundOn() {
  if (Sound()) {
    Sound()->EnableSounds();
    Sound()->EnableMusic();
  }
  // Runs after the manager's calls so that the buttons reflect the new mute flag.
  CheckSoundBtn();
}

void UIHandlerBase::SoundOff() {
  if (Sound()) {
    Sound()->DisableMusic();
    Sound()->DisableSounds();
  }
  CheckSoundBtn();
}

// Shows one of the two buttons at a time: sounOn while sound plays, soundOff while it is muted.
void UIHandlerBase::CheckSoundBtn() {
  if (sounOn) sounOn->SetActive(!SoundManager::ismutesound);
  if (soundOff) soundOff->SetActive(SoundManager::ismutesound);
}

void UIHandlerBase::ResetStatics() {
  Instance.reset();
  StartPageIndex = MenuPage::MainMenu;
}

}  // namespace overhill
