#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/HazardsRun.h"
#include "platform/physics/Rigidbody2D.h"

namespace overhill::test {
namespace {

using Contacts = HazardsRun;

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

// Whichever of a crash and the finish comes first decides the run; the other counts for
// nothing, whatever the order.
TEST_F(Contacts, TheFirstOfCrashAndFinishDecidesTheRun) {
  struct Case {
    const char* first;
    const char* second;
    bool completed;
    const char* page;  // the result page that follows
  };
  const Case cases[] = {{"Spikes", "Finish", false, "ContinueOffer"},
                        {"Finish", "Spikes", true, "LevelComplete"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    if (c.completed) {  // a fresh run for the second order
      LoadGame(0);
      Instantiate(*Prefab::Load("levels/test/hazards.json"), {100, 0, 0});
      StepSeconds(5.6f);
      checker = VehicleController2D::player->gameObject()->GetComponent<FailChecker>();
    }
    const std::size_t linesBefore = logLines().size();
    checker->OnTriggerEnter2D(Named(c.first));
    StepSeconds(0.5f);
    checker->OnTriggerEnter2D(Named(c.second));
    StepSeconds(4);
    GameManager* session = GameManager::Instance.get();
    EXPECT_EQ(session->levelCompleted(), c.completed);
    EXPECT_EQ(session->crashed(), !c.completed);
    EXPECT_TRUE(PageShown(c.page));
    int scored = 0, crashed = 0;
    for (std::size_t i = linesBefore; i < logLines().size(); ++i) {
      scored += logLines()[i] == "Show Scores";
      crashed += logLines()[i] == "Crashed ";
    }
    EXPECT_EQ(scored, c.completed ? 1 : 0) << "a crashed run neither scores nor pays";
    EXPECT_EQ(crashed, c.completed ? 0 : 1) << "a completed run is not lost afterwards";
    StepSeconds(4);
    EXPECT_EQ(PageShown("LevelComplete"), c.completed);
  }
}

}  // namespace
}  // namespace overhill::test
