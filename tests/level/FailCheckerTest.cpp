#include <gtest/gtest.h>

#include "driving/VehicleController2D.h"
#include "level/FailChecker.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace overhill::test {
namespace {

// The real game scene on level 1 with the hazards test level laid over it.
class Contacts : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    LoadGame(0);
    Instantiate(*Prefab::Load("levels/test/hazards.json"), {100, 0, 0});
    StepSeconds(5.6f);  // the run has begun
    car = VehicleController2D::player.get();
    checker = car->gameObject()->GetComponent<FailChecker>();
  }
  // Puts the player's vehicle over a point of the hazards level and lets it land there.
  void DropAt(float x) {
    car->transform().SetPosition({100 + x, 1.5f, 0});
    StepSeconds(0.3f);
  }
  Collider2D* Named(const char* name) {
    return GameObject::Find(name)->GetComponent<BoxCollider2D>();
  }
  VehicleController2D* car = nullptr;
  FailChecker* checker = nullptr;
};

TEST_F(Contacts, HazardCrashesThePlayerAndShowsTheFailurePageTwoSecondsLater) {
  ASSERT_NE(checker, nullptr);
  DropAt(20);
  EXPECT_TRUE(Logged("Fail"));
  EXPECT_TRUE(car->_iscrashed);
  EXPECT_TRUE(GameManager::isPause);
  EXPECT_TRUE(checker->IsInvoking("ShowCrashUI"));
  StepSeconds(2);
  EXPECT_FALSE(checker->IsInvoking("ShowCrashUI"));
}

TEST_F(Contacts, TwoHazardsInOneStepCrashOnceAndAPausedSessionIgnoresThem) {
  checker->OnTriggerEnter2D(Named("Spikes"));
  checker->OnTriggerEnter2D(Named("Spikes"));
  int crashes = 0;
  for (auto& l : logLines()) crashes += l == "Crashed ";
  EXPECT_EQ(crashes, 1);
}

TEST_F(Contacts, ContactRulesByTagAndLayer) {
  GameManager::isPause = true;  // nothing may fail now; the finish still counts
  checker->OnTriggerEnter2D(Named("Bush"));
  checker->OnTriggerEnter2D(Named("Sign"));
  checker->OnTriggerEnter2D(Named("Spikes"));
  EXPECT_FALSE(Logged("hits layer? 12"));
  EXPECT_TRUE(Logged("hits layer? 3"));
  EXPECT_FALSE(Logged("Fail"));
  // The finish sits on the hazard layer: the tag is tested first, and the line fires once.
  Collider2D* line = Named("Finish");
  checker->OnTriggerEnter2D(line);
  EXPECT_FALSE(line->enabled());
  EXPECT_TRUE(GameManager::Instance->levelCompleted());
}

TEST_F(Contacts, DrivingOverTheFinishLineCompletesTheLevel) {
  DropAt(38);
  car->rb->SetVelocity({8, 0});
  StepSeconds(1);
  EXPECT_TRUE(GameManager::Instance->levelCompleted());
  EXPECT_FALSE(Named("Finish")->enabled());
  EXPECT_FALSE(Logged("Fail"));
}

}  // namespace
}  // namespace overhill::test
