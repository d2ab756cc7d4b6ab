#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driving/CamFollow2D.h"
#include "driving/MobileControls.h"
#include "driving/VehicleController2D.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/HelpHandler.h"
#include "level/CourseProgress.h"
#include "level/LevelHandler.h"
#include "level/Roller.h"
#include "level/Timer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/StoreManager.h"
#include "ui/UiHandler.h"

namespace overhill::test {
namespace {

class Session : public GameScene {
 protected:
  static std::vector<VehicleController2D*> Vehicles() {
    return FindObjectsOfType<VehicleController2D>();
  }
  static GameObject* Card() { return GameManager::Instance->levelInfo.get(); }
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& l : logLines()) n += l.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(Session, ClassicStartHoldsTheVehicleFiveAndAHalfSecondsThenReleasesItWithTheTimer) {
  LoadGame(0);
  auto vehicles = Vehicles();
  ASSERT_EQ(vehicles.size(), 1u);
  EXPECT_EQ(vehicles[0]->transform().position(), GameManager::kSoloStart);
  EXPECT_EQ(GameManager::Instance->_mainCar.get(), vehicles[0]->gameObject());
  EXPECT_EQ(CamFollow2D::instance->target.get(), vehicles[0]->gameObject());
  EXPECT_TRUE(GameManager::isPause);
  Timer* timer = FindObjectOfType<Timer>();
  EXPECT_EQ(timer->totalseconds, 30);
  EXPECT_EQ(Card()->GetComponentInChildren<Text>()->text, "Survive for 30 Sec");
  EXPECT_EQ(Card()->transform().localPosition().x, -1500);

  StepSeconds(5.4f);
  EXPECT_TRUE(vehicles[0]->rb->isKinematic());
  EXPECT_FALSE(timer->timerActive);
  EXPECT_EQ(vehicles[0]->transform().position(), GameManager::kSoloStart);
  StepSeconds(0.2f);
  // Released, timer started and the session running, all in the same step.
  EXPECT_TRUE(Logged("Unfreeze RACER"));
  EXPECT_FALSE(vehicles[0]->rb->isKinematic());
  EXPECT_TRUE(timer->timerActive);
  EXPECT_FALSE(GameManager::isPause);
  EXPECT_GE(Card()->transform().localPosition().x, 1500);
}

TEST_F(Session, ChallengePutsThePlayerBehindAnOpponentOnTheGuide) {
  LoadGame(2);  // level 3 is a challenge
  ASSERT_EQ(GameManager::_mode, GameMode::challenge);
  auto vehicles = Vehicles();
  ASSERT_EQ(vehicles.size(), 2u);
  VehicleController2D* player = VehicleController2D::player.get();
  ASSERT_NE(player, nullptr);
  for (VehicleController2D* v : vehicles) {
    const bool isPlayer = v == player;
    EXPECT_EQ(v->transform().position(),
              isPlayer ? GameManager::kPlayerStart : GameManager::kOpponentStart);
    EXPECT_EQ(v->controlss, isPlayer ? CONTROLS::manual : CONTROLS::auto_);
  }
  StepSeconds(5.6f);
  EXPECT_EQ(Count("Unfreeze"), 2);
}

// Frozen where they were made, the vehicles must already stand on the road while the intro
// card shows, whatever their shape, alone or beside a rival.
TEST_F(Session, VehiclesRestOnTheRoadFromTheFirstFrameOfTheIntro) {
  struct Case { int level, vehicle; };
  for (Case c : {Case{0, 0}, Case{0, 3}, Case{2, 8}, Case{2, 12}, Case{9, 5}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level + 1 << " vehicle " << c.vehicle);
    LoadGame(c.level, c.vehicle);
    Step(1);
    for (VehicleController2D* v : Vehicles()) {
      for (CircleCollider2D* wheel : {v->bkcol.get(), v->frcol.get()}) {
        const Vector2 at(wheel->transform().position().x, wheel->transform().position().y);
        const RaycastHit2D ground = Physics2D::Raycast(at, {0, -1}, 5, 1);  // the default layer
        ASSERT_TRUE(ground);
        EXPECT_NEAR(ground.distance, wheel->radius, 0.06) << v->gameObject()->name;
      }
    }
    TearDown();
    SetUp();
  }
}

// In every challenge the level sets the rival's pace, the rival clears the whole course (no
// jump or trough holds it until it is lifted out), and at the end of its course it brakes to
// a halt short of the finish line and stays there, whatever became of the player (here parked
// on the planks, gone with them).
TEST_F(Session, TheRivalKeepsTheLevelsPaceAndStopsAtTheEndOfItsCourse) {
  LoadGame(0);
  const std::vector<GameMode> modes = FindObjectOfType<LevelHandler>()->modes;
  int challenges = 0;
  for (int level = 0; level < static_cast<int>(modes.size()); ++level) {
    if (modes[level] != GameMode::challenge) continue;
    ++challenges;
    SCOPED_TRACE("level " + std::to_string(level + 1));
    TearDown();
    SetUp();
    LoadGame(level);
    float pace = 0;
    ASSERT_TRUE(FindObjectOfType<LevelHandler>()->OpponentSpeedOf(level, pace));
    VehicleController2D* rival = nullptr;
    for (VehicleController2D* v : Vehicles())
      if (v->controlss == CONTROLS::auto_) rival = v;
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->MaxSpeed, pace);
    GameObject* finish = GameObject::Find("FinishFlag");
    ASSERT_NE(finish, nullptr);
    StepSeconds(5.5f + 5);
    EXPECT_NEAR(rival->rb->velocity().x, pace, 0.5);
    // Long enough for the longest course at the rival's pace, slowed where the road rises.
    StepSeconds(110);
    const float shortOfFinish =
        finish->transform().position().x - rival->transform().position().x;
    EXPECT_GT(shortOfFinish, 0) << "the rival ran past the finish";
    EXPECT_LT(shortOfFinish, 15) << "the rival never reached the end of its course";
    EXPECT_LT(std::abs(rival->rb->velocity().x), 0.1);
    EXPECT_FALSE(Logged("Opponent RESSETTED"));
  }
  EXPECT_EQ(challenges, 6);
}

// A level's rollers turn on their axles once the run begins, fast enough to be seen, and stay
// where they are.
TEST_F(Session, RollersSpinInPlaceOnceTheRunBegins) {
  LoadGame(1);
  auto rollers = FindObjectsOfType<Roller>();
  ASSERT_FALSE(rollers.empty());
  std::vector<Vector3> at;
  for (Roller* r : rollers) at.push_back(r->transform().position());
  StepSeconds(5.5f + 3);
  for (std::size_t i = 0; i < rollers.size(); ++i) {
    Rigidbody2D* body = rollers[i]->gameObject()->GetComponent<Rigidbody2D>();
    EXPECT_GT(std::abs(body->angularVelocity()), 180) << "degrees per second";
    EXPECT_LT(glm::length(rollers[i]->transform().position() - at[i]), 0.05f);
  }
}

// On the screen: the bar fills towards the finish line as the car drives; in a challenge the
// rival's gap is shown in metres.
TEST_F(Session, TheProgressBarFillsTowardsTheFinishAndAChallengeShowsTheGap) {
  LoadGame(2);  // a challenge
  CourseProgress* progress = FindObjectOfType<CourseProgress>();
  ASSERT_NE(progress, nullptr);
  StepSeconds(5.5f);
  EXPECT_NEAR(progress->bar->fillAmount(), 0, 0.01);
  MobileControls::instance->Accelerate();
  Input::SetPointer(true);
  StepSeconds(4);
  Input::SetPointer(false);
  EXPECT_GT(progress->bar->fillAmount(), 0.02);
  EXPECT_TRUE(progress->gapTxt->gameObject()->activeInHierarchy());
  EXPECT_NE(progress->gapTxt->text.find("RIVAL"), std::string::npos);
  // On a dark backing of its own: bare white letters are lost over the sun and the clouds.
  Transform* backing = progress->gapTxt->transform().parent();
  ASSERT_NE(backing->gameObject()->GetComponent<Image>(), nullptr);
  EXPECT_LT(backing->gameObject()->GetComponent<Image>()->color.r, 0.3f);
  EXPECT_TRUE(backing->gameObject()->activeInHierarchy());
  struct Case { float ahead; const char* text; };
  for (Case c : {Case{12.4f, "RIVAL 12 m AHEAD"}, Case{-3.6f, "RIVAL 4 m BEHIND"},
                 Case{0.2f, "RIVAL BESIDE YOU"}})
    EXPECT_EQ(CourseProgress::GapText(c.ahead), c.text);

  LoadGame(0);  // no rival: neither the gap nor its backing shows
  StepSeconds(1);
  progress = FindObjectOfType<CourseProgress>();
  EXPECT_FALSE(progress->gapTxt->transform().parent()->gameObject()->activeInHierarchy());
}

// The engine is heard as the run goes: it follows the sound switch at once (the pause page has
// one), holds while the pause page shows, and dies with a crash instead of droning on at its
// last note under the continue offer.
TEST_F(Session, TheEngineFollowsTheSoundSwitchHoldsWhilePausedAndStopsWithACrash) {
  for (bool offAtStart : {false, true}) {
    SCOPED_TRACE(offAtStart ? "sound off when the level loads" : "sound on");
    SoundManager::ismutesound = offAtStart;
    LoadGame(0);
    auto* ui = dynamic_cast<UiHandler*>(UIHandlerBase::Instance.get());
    ASSERT_NE(ui, nullptr);
    StepSeconds(5.5f);
    VehicleController2D* car = VehicleController2D::player.get();
    AudioSource* engine = car->accelAudio.get();
    ASSERT_NE(engine, nullptr);
    if (offAtStart) {
      EXPECT_FALSE(engine->isPlaying() && !engine->mute) << "heard while the sound is off";
      ui->SoundOn();
      Step();
    }
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_FALSE(engine->mute);

    ui->PauseGame();
    Step(10);
    EXPECT_TRUE(engine->isPaused());
    ui->SoundOff();
    Step();
    EXPECT_TRUE(engine->mute) << "the switch on the pause page";
    ui->ResumeGame();
    Step(10);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_TRUE(engine->mute);
    ui->SoundOn();
    Step();
    EXPECT_FALSE(engine->mute);

    car->Crash();
    Step();
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FALSE(car->idleAudio->isPlaying());
  }
  SoundManager::ismutesound = false;
}

TEST_F(Session, ContinueSkipsTheCardAndRestartsWithTheSecondsLeft) {
  LoadGame(0);
  StepSeconds(5.5f + 12.3f);
  GameManager::Instance->Contiue();
  Step();  // the reload happens at the end of the frame
  EXPECT_TRUE(GameManager::startFromSavePoint);
  EXPECT_EQ(GameManager::remainingSeconds, 18);  // 30 - round(12.3)
  Timer* timer = FindObjectOfType<Timer>();
  EXPECT_EQ(timer->totalseconds, 18);
  EXPECT_FALSE(Card()->activeSelf());
  EXPECT_FALSE(GameManager::isPause);
  EXPECT_TRUE(timer->timerActive);
  for (VehicleController2D* v : Vehicles()) EXPECT_FALSE(v->rb->isKinematic());
  // No fly-in either: the camera is at its driving distance from the continued run's first
  // frame, where a fresh start would still be far out.
  CamFollow2D* cam = CamFollow2D::instance.get();
  EXPECT_FLOAT_EQ(cam->offset.z, CamFollow2D::kNearDistance);
  Step();
  EXPECT_NEAR(cam->transform().position().z,
              cam->target->transform().position().z + CamFollow2D::kNearDistance, 1e-3f);

  GameManager::startFromSavePoint = false;
  LoadGame(0);
  Step();
  EXPECT_LT(CamFollow2D::instance->offset.z, CamFollow2D::kNearDistance - 100);
}

TEST_F(Session, CompletionScoresOncePausesSlidesTheBannerAndHidesTheControls) {
  LoadGame(0);
  GameManager::startFromSavePoint = true;
  StepSeconds(6);
  GameManager* gm = GameManager::Instance.get();
  gm->LevelComplete();
  // The draw is 100..199; the level-complete scoring doubles it at once.
  const int score = GameManager::Score;
  EXPECT_EQ(score % 2, 0);
  EXPECT_GE(score / 2, 100);
  EXPECT_LE(score / 2, 199);
  EXPECT_TRUE(GameManager::isPause);
  EXPECT_FALSE(GameManager::startFromSavePoint);
  EXPECT_FALSE(CamFollow2D::instance->follow);
  EXPECT_FALSE(MobileControls::instance->gameObject()->GetComponent<Canvas>()->enabled());
  GameObject* banner = gm->levelCompleteSlide.get();
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(banner->transform().localPosition().x, -1500);
  EXPECT_FALSE(LevelHandler::finisheffects->activeSelf());
  StepSeconds(1.1f);
  EXPECT_TRUE(LevelHandler::finisheffects->activeSelf());

  // A second finish contact, or the timer after a finish, changes nothing.
  for (int i = 0; i < 3; ++i) gm->LevelComplete();
  EXPECT_EQ(Count("Show Scores"), 1);
  EXPECT_EQ(GameManager::Score, score);
  StepSeconds(3);
  EXPECT_GE(banner->transform().localPosition().x, 1500);
}

TEST_F(Session, FirstRunShowsTheTutorialAndStartsOnlyWhenItIsFinished) {
  LoadGame(0, 0, /*tutorialSeen=*/false);
  HelpHandler* help = FindObjectOfType<HelpHandler>();
  ASSERT_NE(help, nullptr);
  auto shown = [&] {
    std::string s = help->helpBg->activeSelf() ? "B" : "-";
    for (auto& slide : help->helpSlides) s += slide->activeSelf() ? "S" : "-";
    return s;
  };
  struct Moment { float at; const char* shown; };
  float now = 0;
  for (Moment m : {Moment{0, "B---"}, Moment{0.9f, "B---"}, Moment{1.1f, "BS--"},
                   Moment{2.9f, "BS--"}, Moment{3.1f, "BSS-"}, Moment{5.1f, "BSSS"},
                   Moment{30, "BSSS"}}) {
    StepSeconds(m.at - now);
    now = m.at;
    EXPECT_EQ(shown(), m.shown) << "at " << m.at;
  }
  EXPECT_TRUE(Vehicles().empty());
  EXPECT_FALSE(Card()->activeInHierarchy()) << "no intro card, with no line yet, under the tutorial";
  help->FinishHelp();
  EXPECT_EQ(shown(), "----");
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::helpShowed), 1);
  EXPECT_EQ(Vehicles().size(), 1u);
  EXPECT_TRUE(Card()->activeSelf());
  EXPECT_EQ(Card()->GetComponentInChildren<Text>()->text, "Survive for 30 Sec");
  StepSeconds(5.6f);
  EXPECT_TRUE(Logged("Unfreeze"));
}

TEST_F(Session, WithoutAHelpHandlerAFirstRunStartsAtOnceAndNoOpponentsIsNoCrash) {
  GameManager::_mode = GameMode::challenge;
  SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"name": "Session", "components": [{"type": "GameManager",
      "playerRefs": ["vehicles/racer.json"]}]}]})"), "inline", 1);
  EXPECT_TRUE(Logged("No HelpHandler"));
  EXPECT_TRUE(Logged("opponentRefs is empty"));
  EXPECT_EQ(Vehicles().size(), 1u);
  StepSeconds(5.6f);
  EXPECT_TRUE(Logged("Unfreeze"));
}

TEST_F(Session, LevelSetupPlaysTheTestingLevelAndLeavesOnlyItOn) {
  LevelSelectionHandler::currentLevel = 7;
  SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "Meadow"},
    {"name": "Setup", "components": [{"type": "LevelHandler", "allLevels": ["A", "B", "C"],
      "challengeDurations": [10, 20, 30], "modes": [0, 0, 1], "isTesting": true,
      "testingLevel": 2, "bgs": ["Meadow"], "skyboxes": [{"name": "Only"}],
      "_fogColors": ["#112233"]}]}]})"), "inline", 1);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 2);
  EXPECT_FALSE(GameObject::Find("A")->activeSelf());
  EXPECT_FALSE(GameObject::Find("B")->activeSelf());
  EXPECT_TRUE(GameObject::Find("C")->activeSelf());
  EXPECT_TRUE(GameObject::Find("Meadow")->activeSelf());
  EXPECT_EQ(GameManager::_mode, GameMode::challenge);
  ASSERT_TRUE(RenderSettings::skybox.has_value());
  EXPECT_EQ(RenderSettings::skybox->name, "Only");
  EXPECT_TRUE(Logged("No FinishEffects"));
}

TEST_F(Session, LevelSetupSurvivesEmptyTablesWithALogLine) {
  LevelSelectionHandler::currentLevel = 5;
  SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"name": "Clock", "components": [{"type": "Timer", "totalseconds": 42}]},
    {"name": "Setup", "components": [{"type": "LevelHandler"}]}]})"), "inline", 1);
  EXPECT_TRUE(Logged("allLevels has no level at index 5"));
  EXPECT_TRUE(Logged("challengeDurations has no entry for level index 5"));
  EXPECT_EQ(FindObjectOfType<Timer>()->totalseconds, 42);  // not 0, which would end at once
  EXPECT_TRUE(Logged("skyboxes is empty"));
  EXPECT_TRUE(Logged("modes has no entry for level index 5"));
}

// Without a vehicle to drive the session does not start: no timer runs out to complete the
// level and pay for it, and one line says why.
TEST_F(Session, WithNoPlayerVehicleTheRunDoesNotStart) {
  struct Case {
    const char* name;
    std::function<void()> load;
  };
  const Case cases[] = {
      {"an empty playerRefs",
       [] {
         SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
           {"name": "Clock", "components": [{"type": "Timer", "totalseconds": 5}]},
           {"name": "Session", "components": [{"type": "GameManager"}]}]})"), "inline", 1);
       }},
      {"a garage choice beyond the templates", [this] { LoadGame(0, 13); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
    const int linesBefore = static_cast<int>(logLines().size());
    c.load();
    StepSeconds(40);
    int said = 0;
    for (int i = linesBefore; i < static_cast<int>(logLines().size()); ++i)
      said += logLines()[i].find("The run cannot start") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(Vehicles().empty());
    EXPECT_FALSE(FindObjectOfType<Timer>()->timerActive);
    EXPECT_FALSE(GameManager::Instance->levelCompleted());
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_TRUE(GameManager::isPause);
  }
}

}  // namespace
}  // namespace overhill::test
