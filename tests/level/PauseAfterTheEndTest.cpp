// Once a crash, the finish or giving up has decided a run, the pause button does nothing: the
// result page follows as it would, and no way out of the pause page can skip or repeat it.
#include <gtest/gtest.h>

#include "driving/MobileControls.h"
#include "level/GameManager.h"
#include "level/HazardsRun.h"
#include "platform/engine/Application.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/PointerRouter.h"
#include "progress/GameEnums.h"
#include "ui/UIHandlerBase.h"
#include "ui/UiHandler.h"

namespace overhill::test {
namespace {

class PauseAfterTheEnd : public HazardsRun {
 protected:
  static bool Shown(const std::string& page) { return PageShown(page); }
  static bool ControlsShown() {
    return MobileControls::instance->gameObject()->GetComponent<Canvas>()->enabled();
  }
  int PagesShown(int index) const {
    int n = 0;
    for (auto& l : logLines()) n += l == "page Index " + std::to_string(index);
    return n;
  }
};

TEST_F(PauseAfterTheEnd, PauseIsNotTakenAndTheResultPageFollowsOnce) {
  struct Case {
    const char* ending;  // the contact that ends the run
    const char* exit;    // the pause page's button tried next
    const char* result;  // the page that must follow
  };
  const Case cases[] = {
      {"Finish", "OnlyRetry", "LevelComplete"},  // restart: the unlock must still be written
      {"Finish", "ExitGame", "LevelComplete"},   // give up after a finish
      {"Finish", "ResumeGame", "LevelComplete"},
      {"Spikes", "ExitGame", "ContinueOffer"},  // give up after a crash
      {"Spikes", "ResumeGame", "ContinueOffer"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ending) + " then " + c.exit);
    if (!first) {
      PlayerPrefs::DeleteAll();
      PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
      LoadGame(0);
      Instantiate(*Prefab::Load("levels/test/hazards.json"), {100, 0, 0});
      StepSeconds(5.6f);
      checker = VehicleController2D::player->gameObject()->GetComponent<FailChecker>();
    }
    first = false;
    const int failedBefore = PagesShown(1), completeBefore = PagesShown(2);
    checker->OnTriggerEnter2D(Named(c.ending));
    StepSeconds(0.5f);

    PointerRouter::ClickByName("PauseGame");  // the in-game page is still up
    // Frames, not scaled seconds, from here: a pause that was taken stops the scaled clock.
    Step(12);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_FALSE(PointerRouter::ClickByName(c.exit));
    UIHandlerBase::Instance->ResumeGame();  // bound in scenes only, but never over a result
    Step(180);

    EXPECT_TRUE(Shown(c.result));
    EXPECT_FALSE(Shown("InGame"));
    EXPECT_FALSE(ControlsShown());
    if (std::string(c.ending) == "Finish") {
      EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1), 2) << "level 2 is open";
      EXPECT_EQ(PagesShown(2) - completeBefore, 1);
      EXPECT_EQ(PagesShown(1) - failedBefore, 0);
    } else {
      EXPECT_EQ(PagesShown(1) - failedBefore, 0) << "the continue offer comes first";
    }
  }
}

// Giving up on the pause page shows the failed page, whose interstitial pauses the game as the
// back key or a lost focus does: the given-up run must stay on its failed page, not come back
// as a pause page whose resume drove on with the clock stopped. Given up over the intro card,
// the run must not start behind the failed page, where its clock ran out and completed the
// level, paying for it.
TEST_F(PauseAfterTheEnd, AGivenUpRunKeepsItsFailedPage) {
  struct Case {
    const char* when;
    bool intro;
  };
  for (const Case c : {Case{"mid-run", false}, Case{"over the intro card", true}}) {
    SCOPED_TRACE(c.when);
    if (c.intro) {
      PlayerPrefs::DeleteAll();
      PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
      LoadGame(0);
      StepSeconds(1);
    }
    ASSERT_TRUE(PointerRouter::ClickByName("PauseGame"));
    Step(60);
    ASSERT_TRUE(Shown("Pause"));
    const int failedBefore = PagesShown(1), completeBefore = PagesShown(2),
              pausedBefore = PagesShown(4);
    ASSERT_TRUE(PointerRouter::ClickByName("ExitGame"));
    static_cast<UiHandler*>(UIHandlerBase::Instance.get())->ExitGame();  // a second press
    Step(60);
    ASSERT_TRUE(Shown("LevelFailed"));

    Application::NotifyPause(true);  // the failed page's interstitial opens
    Step(30);
    Application::NotifyPause(false);
    EXPECT_FALSE(PointerRouter::ClickByName("PauseGame"));
    UIHandlerBase::Instance->ResumeGame();
    StepSeconds(40);  // longer than the level's clock

    EXPECT_TRUE(Shown("LevelFailed"));
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_FALSE(Shown("InGame"));
    EXPECT_FALSE(ControlsShown());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(PagesShown(4), pausedBefore);
    EXPECT_EQ(PagesShown(1) - failedBefore, 1) << "the failed page shows once";
    EXPECT_EQ(PagesShown(2), completeBefore) << "a given-up run is never completed";
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1), 1);
  }
}

}  // namespace
}  // namespace overhill::test
