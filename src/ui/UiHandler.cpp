#include "ui/UiHandler.h"

#include "driving/MobileControls.h"
#include "driving/VehicleController2D.h"
#include "level/GameManager.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/GraphicTween.h"
#include "ui/PageIndex.h"

namespace overhill {

namespace {
VehicleController2D* PlayerVehicle() {
  GameManager* session = GameManager::Instance.get();
  if (!session || !session->_mainCar) return nullptr;  // none yet during the tutorial
  return session->_mainCar->GetComponent<VehicleController2D>();
}

void SetControlsCanvas(bool on) {
  if (auto* controls = MobileControls::instance.get())
    if (auto* canvas = controls->gameObject()->GetComponent<Canvas>()) canvas->SetEnabled(on);
}

constexpr float kBannerDrop = 40;
}  // namespace

void UiHandler::Visit(Fields& f) {
  UIHandlerBase::Visit(f);
  f("savePoint", savePoint);
  f.Method("ShowMenu", this, &UiHandler::ShowMenu);
  f.Method("NextLevel", this, &UiHandler::NextLevel);
  f.Method("OnlyRetry", this, &UiHandler::OnlyRetry);
  f.Method("ExitGame", this, &UiHandler::ExitGame);
  f.Method("SavePointPresentation", this, &UiHandler::SavePointPresentation);
  f.Method("SPPresentOut", this, &UiHandler::SPPresentOut);
  f.Method("SPPresentFinish", this, &UiHandler::SPPresentFinish);
}

void UiHandler::Awake() {
  UIHandlerBase::Awake();
  if (savePoint) SPPresentFinish();
}

void UiHandler::OnApplicationPause(bool paused) {
  // Losing focus mid-run pauses as the pause button would; regaining it leaves the pause page
  // up, so the player resumes when ready.
  UIHandlerBase::OnApplicationPause(paused);
  if (paused) PauseIfPlaying();
}

void UiHandler::PauseIfPlaying() {
  // The intro card counts: the run would start, and the planks fall, behind whatever covers it.
  // The tutorial has no vehicle yet and nothing to pause.
  GameManager* session = GameManager::Instance.get();
  const bool inTutorial = session && !session->_mainCar;
  if (!pausedByPage_ && !inTutorial && !RunOver()) PauseGame();
}

bool UiHandler::RunOver() const {
  GameManager* session = GameManager::Instance.get();
  return gaveUp_ || (session && session->runOver());
}

void UiHandler::PauseGame() {
  // Once a crash, the finish or giving up has decided the run its result page is on the way;
  // a pause page now would let the player leave or resume past it.
  if (RunOver()) return;
  if (!pausedByPage_) sessionPausedBefore_ = GameManager::isPause;
  pausedByPage_ = true;
  GameManager::isPause = true;
  if (auto* vehicle = PlayerVehicle()) vehicle->Pause();
  ShowPage(GamePage::Pause);
  SetControlsCanvas(false);
  Time::timeScale = 0;
}

void UiHandler::ResumeGame() {
  // Resuming is leaving the pause page; with no pause to leave (a result page showing) the
  // in-game page and its controls stay away.
  if (!pausedByPage_ || RunOver()) return;
  ShowPage(GamePage::InGame);
  GameManager::isPause = sessionPausedBefore_;
  pausedByPage_ = false;
  if (auto* vehicle = PlayerVehicle()) vehicle->PauseExit();
  SetControlsCanvas(true);
  Time::timeScale = 1;
}

void UiHandler::ShowMenu() {
  pausedByPage_ = false;
  if (auto* handler = UIHandlerBase::Instance.get()) handler->ShowPage(GamePage::InGame, 0.5f);
  Time::timeScale = 1;
}

void UiHandler::NextLevel() {
  Time::timeScale = 1;
  StartPageIndex = MenuPage::LevelSelection;
  SceneManager::LoadScene("Menu");
}

void UiHandler::OnlyRetry() {
  Time::timeScale = 1;
  GameManager::startFromSavePoint = false;
  SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void UiHandler::ExitGame() {
  // Giving up (or declining the continue offer) ends the run as a crash does: an advert over
  // the failed page, the back key or the focus lost must not bring back a pause page whose
  // resume drove on with the clock stopped. A second press has nothing left to end.
  if (gaveUp_) return;
  gaveUp_ = true;
  if (GameManager* session = GameManager::Instance.get()) session->PlayerGaveUp();
  pausedByPage_ = false;
  ShowRetryPage(0);
  Time::timeScale = 1;
}

void UiHandler::SavePointPresentation() {
  GameObject* banner = savePoint.get();
  if (!banner) return;
  orgPos = banner->transform().localPosition();
  banner->SetActive(true);
  Image* image = banner->GetComponent<Image>();
  if (image) image->SetAlpha(1);
  Tween::MoveLocalY(banner, orgPos.y + kBannerDrop, 0.6f)
      .From()
      .SetEase(Ease::InOutBounce)
      .OnComplete([this] { SPPresentOut(); });
  if (image) GraphicTween::Fade(image, 0, 0.6f).From().SetEase(Ease::InOutBounce);
}

void UiHandler::SPPresentOut() {
  GameObject* banner = savePoint.get();
  Image* image = banner ? banner->GetComponent<Image>() : nullptr;
  if (!image) {
    SPPresentFinish();
    return;
  }
  GraphicTween::Fade(image, 0, 0.3f).SetDelay(0.5f).SetEase(Ease::InBounce).OnComplete([this] {
    SPPresentFinish();
  });
}

void UiHandler::SPPresentFinish() {
  if (GameObject* banner = savePoint.get()) {
    banner->transform().SetLocalPosition(orgPos);
    banner->SetActive(false);
  }
}

}  // namespace overhill
