// The ground gives way under a car that stands still in a run: a warning first, then the fall
// that loses the run; moving on in the warning is safe, and nothing counts outside the run.
#include <gtest/gtest.h>

#include "driving/VehicleController2D.h"
#include "level/CrumblingGround.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "ui/UiHandler.h"

namespace overhill::test {
namespace {

// Level 2, the first that has the rule, with the starter.
class StandingCar : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    LoadGame(1);
    ground = FindObjectOfType<CrumblingGround>();
    ASSERT_NE(ground, nullptr);
    car = VehicleController2D::player.get();
    ASSERT_NE(car, nullptr);
  }
  // Begins the run with the car on the flat past the pit, clear of the planks that fall.
  void StartRun() {
    StepSeconds(GameManager::kIntroSeconds + 0.05f - static_cast<float>(SceneSeconds()));
    car->transform().SetPosition({kFlatX, GameManager::kSoloStart.y, 0});
    car->rb->SetVelocity({0, 0});
  }
  static constexpr float kFlatX = 125;
  bool Solid() const {
    for (Collider2D* c : car->gameObject()->GetComponentsInChildren<Collider2D>())
      if (!c->isTrigger && !c->enabled()) return false;
    return true;
  }
  // Drives the car on for a second at a walking pace.
  void Creep(float metresPerSecond) {
    for (int i = 0; i < 60; ++i) {
      car->rb->SetVelocity({metresPerSecond, 0});
      Step();
    }
  }
  static GameObject* Cracks() { return GameObject::Find("GroundCracks"); }

  CrumblingGround* ground = nullptr;
  VehicleController2D* car = nullptr;
};

TEST_F(StandingCar, IsWarnedThenTheGroundGivesWayAndTheRunIsLost) {
  StartRun();
  const float still = ground->stillSeconds, warning = ground->warningSeconds;
  StepSeconds(still - 0.2f);
  EXPECT_FALSE(ground->warning());
  EXPECT_EQ(Cracks(), nullptr);

  StepSeconds(0.4f);
  EXPECT_TRUE(ground->warning()) << "cracks and dust under the car";
  ASSERT_NE(Cracks(), nullptr);
  EXPECT_NEAR(Cracks()->transform().position().x, car->transform().position().x, 0.5f);
  EXPECT_TRUE(Solid());
  EXPECT_FALSE(GameManager::Instance->runOver());

  StepSeconds(warning - 0.4f);
  EXPECT_FALSE(ground->gaveWay()) << "the warning lasts its seconds";
  StepSeconds(0.4f);
  EXPECT_TRUE(ground->gaveWay());
  EXPECT_FALSE(Solid()) << "nothing of the car touches the ground";
  EXPECT_TRUE(GameManager::Instance->crashed());
  Ref<GameObject> body(car->gameObject());
  const float y = body->transform().position().y;
  StepSeconds(0.15f);
  ASSERT_TRUE(body);
  EXPECT_LT(body->transform().position().y, y - 0.05f) << "the car drops through";
}

TEST_F(StandingCar, MovingOnInTheWarningIsSafe) {
  StartRun();
  StepSeconds(ground->stillSeconds + 0.3f);
  ASSERT_TRUE(ground->warning());
  Creep(3);  // three metres on, and stop there
  car->rb->SetVelocity({0, 0});
  EXPECT_FALSE(ground->warning());
  EXPECT_EQ(Cracks(), nullptr);
  // The clock starts again where it stops: a car that stands again is warned again later.
  StepSeconds(ground->stillSeconds - 0.5f);
  EXPECT_FALSE(ground->warning());
  EXPECT_FALSE(GameManager::Instance->runOver());
  StepSeconds(1);
  EXPECT_TRUE(ground->warning());
}

TEST_F(StandingCar, CreepingToAHaltIsStandingStill) {
  StartRun();
  // Half a metre a second covers new road, but no car drives that slowly to get anywhere.
  for (int s = 0; s < static_cast<int>(ground->stillSeconds) + 1; ++s) Creep(0.5f);
  EXPECT_TRUE(ground->warning());
}

TEST_F(StandingCar, NothingCountsBeforeTheRunOrWhilePaused) {
  StepSeconds(GameManager::kIntroSeconds - 0.1f);  // the intro card holds the car
  EXPECT_EQ(ground->stillFor(), 0);
  StartRun();
  StepSeconds(ground->stillSeconds - 1);
  const float counted = ground->stillFor();
  auto* ui = dynamic_cast<UiHandler*>(UIHandlerBase::Instance.get());
  ASSERT_NE(ui, nullptr);
  ui->PauseGame();
  Step(60 * 10);  // ten seconds on the pause page
  EXPECT_FALSE(ground->warning());
  EXPECT_FLOAT_EQ(ground->stillFor(), counted) << "a pause neither counts nor forgives";
  ui->ResumeGame();
  StepSeconds(1.2f);
  EXPECT_TRUE(ground->warning());
}

}  // namespace
}  // namespace overhill::test
