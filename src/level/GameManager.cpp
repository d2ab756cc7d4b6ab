#include "level/GameManager.h"

#include <cmath>

#include "driving/CamFollow2D.h"
#include "driving/MobileControls.h"
#include "driving/VehicleController2D.h"
#include "level/FallSchedule.h"
#include "level/HelpHandler.h"
#include "level/LevelHandler.h"
#include "level/Pendulum.h"
#include "level/Roller.h"
#include "level/SwingSideways.h"
#include "level/Timer.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/UpgradeHandler.h"
#include "ui/UIHandlerBase.h"
#include "ui/PageIndex.h"

namespace overhill {

namespace {
constexpr float kOffScreenX = 1500;
constexpr float kSlideSeconds = 0.5f;
}  // namespace

void GameManager::ResetStatics() {
  Instance.reset();
  isPause = false;
  startFromSavePoint = false;
  _mode = GameMode::Classic;
  Score = 0;
  coinsCollected = 0;
  remainingSeconds = 0;
}

void GameManager::Visit(Fields& f) {
  f("_mainCar", _mainCar)("levelInfo", levelInfo)("levelCompleteSlide", levelCompleteSlide);
  f("playerRefs", playerRefs)("opponentRefs", opponentRefs);
  f.Method("LevelComplete", this, &GameManager::LevelComplete);
  f.Method("Contiue", this, &GameManager::Contiue);
  f.Method("BeginGame", [this] { StartCoroutine(BeginGame()); });
}

void GameManager::Awake() {
  Instance = this;
  Physics2D::IgnoreLayerCollision(kVehicleLayer, kVehicleLayer);
  if (PlayerPrefs::GetInt(GameEnums::helpShowed, 0) == 1) {
    StartCoroutine(BeginGame());
    return;
  }
  if (HelpHandler* help = FindObjectOfType<HelpHandler>()) {
    // The intro card waits for the start sequence: under the tutorial it would stand there
    // without its survival line.
    if (GameObject* card = levelInfo.get()) card->SetActive(false);
    help->StartCoroutine(help->ShowHelps());
    return;
  }
  Log::Warning("No HelpHandler in the scene: starting the level without the tutorial");
  StartCoroutine(BeginGame());
}

GameObject* GameManager::SpawnPlayer(const Vector3& at) {
  const int bike = UpgradeHandler::selectedBike;
  if (bike < 0 || bike >= static_cast<int>(playerRefs.size()) || !playerRefs[bike]) return nullptr;
  return Instantiate(*playerRefs[bike], at);
}

GameObject* GameManager::SpawnOpponent(const Vector3& at) {
  if (opponentRefs.empty()) {
    Log::Warning("opponentRefs is empty: the challenge runs without an opponent");
    return nullptr;
  }
  const int r = Random::Range(0, static_cast<int>(opponentRefs.size()));
  if (!opponentRefs[r]) {
    Log::Errorf("opponentRefs[{}] is empty", r);
    return nullptr;
  }
  GameObject* rival = Instantiate(*opponentRefs[r], at);
  // The level sets the rival's pace, so it runs beside the player rather than away.
  const LevelHandler* level = FindObjectOfType<LevelHandler>();
  VehicleController2D* driver = rival->GetComponent<VehicleController2D>();
  if (float speed = 0; level && driver &&
                       level->OpponentSpeedOf(LevelSelectionHandler::currentLevel, speed))
    driver->MaxSpeed = speed;
  return rival;
}

void GameManager::ShowSurvivalLine() {
  LevelHandler* level = FindObjectOfType<LevelHandler>();
  int duration = 0;
  if (!level || !level->DurationOf(LevelSelectionHandler::currentLevel, duration))
    Log::Warningf("No duration for level index {}", LevelSelectionHandler::currentLevel);
  GameObject* card = levelInfo.get();
  if (!card) {
    Log::Warning("GameManager.levelInfo is not set: no intro card");
    return;
  }
  if (Text* label = card->GetComponentInChildren<Text>())
    label->text = "Survive for " + std::to_string(duration) + " Sec";
}

Coroutine GameManager::BeginGame() {
  GameObject* player = nullptr;
  if (_mode == GameMode::Classic) {
    player = SpawnPlayer(kSoloStart);
  } else if (_mode == GameMode::challenge) {
    player = SpawnPlayer(kPlayerStart);
    SpawnOpponent(kOpponentStart);
  }
  if (!player) {
    // Without a vehicle there is nothing to drive: a timer left to run out would complete
    // the level and pay for it. The session stays at its start, paused.
    isPause = true;
    if (GameObject* card = levelInfo.get()) card->SetActive(false);
    if (_mode == GameMode::Classic || _mode == GameMode::challenge)
      Log::Errorf("The run cannot start: no player vehicle template for garage selection {} "
                  "(playerRefs holds {})",
                  UpgradeHandler::selectedBike, playerRefs.size());
    else
      Log::Errorf("The run cannot start: level mode {} has no vehicles",
                  static_cast<int>(_mode));
    co_return;
  }
  // The label takes the line only while the card is active (it waited out a tutorial off).
  if (GameObject* card = levelInfo.get(); card && !card->activeSelf()) card->SetActive(true);
  ShowSurvivalLine();

  isPause = true;
  _mainCar = player;
  if (CamFollow2D* cam = CamFollow2D::instance.get()) cam->target = player;
  frozen_.clear();
  for (VehicleController2D* v : FindObjectsOfType<VehicleController2D>()) {
    v->Freeze();
    frozen_.emplace_back(v);
  }

  GameObject* card = levelInfo.get();
  if (!startFromSavePoint) {
    if (card)
      Tween::MoveLocalX(card, -kOffScreenX, kSlideSeconds).From().SetDelay(3);
    co_await WaitForSeconds{3};
    if (card && !card->activeSelf()) card->SetActive(true);
    co_await WaitForSeconds{2};
    if (card) Tween::MoveLocalX(card, kOffScreenX, kSlideSeconds);
    co_await WaitForSeconds{kSlideSeconds};
  } else {
    // A continue skips the card; left on, it would sit on screen with its text.
    if (card) card->SetActive(false);
    // The camera's fly-in lasts most of the intro. A continued run is live at once, and the
    // player would drive a speck on the horizon for its first seconds: the camera starts near.
    if (CamFollow2D* cam = CamFollow2D::instance.get()) cam->offset.z = CamFollow2D::kNearDistance;
  }

  // Given up on the pause page over the intro card: its clock would run out behind the failed
  // page and complete the level, paying for it.
  if (runOver()) co_return;
  for (auto& v : frozen_)
    if (v) v->UnFreeze();
  Timer* timer = FindObjectOfType<Timer>();
  if (timer) timer->StartTimer();
  else Log::Warning("No Timer in the scene: the level ends only at a finish");
  // Without a clock there is nothing to fit a continued run's falls to.
  FallSchedule::StartRun(startFromSavePoint && timer,
                         timer ? static_cast<float>(timer->totalseconds) : 0.f);
  StartRollers();
  StartSidewaySwings();
  StartPendulums();
  isPause = false;
}

void GameManager::LevelComplete() {
  // One ending per load: a second finish contact or the timer after a finish must not score,
  // pay or slide the banner again, and a crashed vehicle sliding over the line has lost.
  if (outcome_ != Outcome::Open) return;
  outcome_ = Outcome::Completed;

  isPause = true;
  if (UIHandlerBase* ui = UIHandlerBase::Instance.get()) ui->ShowPage(GamePage::LevelComplete, 3);
  if (CamFollow2D* cam = CamFollow2D::instance.get()) cam->follow = false;
  StartCoroutine(lcEffects());
  Score = Random::Range(100, 200);
  if (UIHandlerBase* ui = UIHandlerBase::Instance.get()) ui->ShowScores();
  if (MobileControls* mc = MobileControls::instance.get())
    if (Canvas* canvas = mc->gameObject()->GetComponent<Canvas>()) canvas->SetEnabled(false);
  startFromSavePoint = false;

  if (GameObject* slide = levelCompleteSlide.get()) {
    slide->SetActive(true);
    Tween::MoveLocalX(slide, -kOffScreenX, kSlideSeconds).From();
    Tween::MoveLocalX(slide, kOffScreenX, kSlideSeconds).SetDelay(3);
  } else {
    Log::Warning("GameManager.levelCompleteSlide is not set: no completion banner");
  }
}

bool GameManager::PlayerCrashed() {
  if (outcome_ != Outcome::Open) return false;
  outcome_ = Outcome::Crashed;
  return true;
}

void GameManager::PlayerGaveUp() {
  if (outcome_ == Outcome::Open) outcome_ = Outcome::GaveUp;
}

void GameManager::Contiue() {
  startFromSavePoint = true;
  if (Timer* timer = FindObjectOfType<Timer>())
    remainingSeconds = static_cast<int>(timer->_newTime.count());
  SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

Coroutine GameManager::lcEffects() {
  co_await WaitForSeconds{1};
  if (GameObject* fx = LevelHandler::finisheffects.get()) fx->SetActive(true);
  else Log::Warning("No FinishEffects object: the level completes without effects");
}

void GameManager::StartRollers() {
  for (Roller* r : FindObjectsOfType<Roller>()) r->ActivateRoller(0);
}

void GameManager::StartSidewaySwings() {
  for (SwingSideways* s : FindObjectsOfType<SwingSideways>()) s->ActivateIt(0);
}

void GameManager::StartPendulums() {
  for (Pendulum* p : FindObjectsOfType<Pendulum>()) p->SetEnabled(true);
}

}  // namespace overhill
