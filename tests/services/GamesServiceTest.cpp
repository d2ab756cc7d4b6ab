// Sign-in once a run and its key, achievements by level, scores only while signed in, and the
// two screens.
#include <gtest/gtest.h>

#include "platform/sdk/PlayGamesPlatform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/widgets/Text.h"
#include "services/GPGSIds.h"
#include "services/PlayServicesController.h"
#include "services/ServicesWorld.h"

namespace overhill::test {
namespace {

// Covers the path from a visit to the menu page, through the one sign-in attempt of a run, to
// achievements, scores and the two screens. Sign-in is started through AdManager's page actions,
// not by calling the controller, so the tests cover that link as well. Answers arrive some frames
// after a request, which is why tests step the world before they read the service's state. What
// must survive a restart lies in PlayerPrefs or in the profile directory.
class GamesServiceTest : public ServicesWorld {
 protected:
  PlayServicesController& Games() { return *PlayServicesController::instance; }
  // The sign-in answer and the profile are in place before the controllers are built. "dialog"
  // leaves the answer to the test, while "ok" and "cancel" are answered without it. The hub is
  // needed because the tests reach sign-in through AdManager::instance.
  void Start(const char* signIn) {
    Settings::Set("sdk.playgames.signIn", signIn);
    PlayGamesPlatform::OpenService(profileDir.string());
    MakeHub();
    MakeServices();
  }
  void SignedIn() {
    Start("ok");
    AdManager::instance->RunActions(AdManager::PageType::Menu, 0, 0);
    StepSeconds(1);
    ASSERT_TRUE(PlayGamesPlatform::IsAuthenticated());
  }
};

TEST_F(GamesServiceTest, SignsInOnceARunAndRemembersTheAccountForSilentSignInsLater) {
  Start("dialog");
  AdManager::instance->RunActions(AdManager::PageType::Menu, 0, 0);
  AdManager::instance->RunActions(AdManager::PageType::Menu, 0, 0);  // a second menu visit
  ASSERT_TRUE(PlayGamesPlatform::DialogShowing());
  Step();
  EXPECT_TRUE(Find("Services/Device/Dialog/Panel")->activeSelf());
  PlayGamesPlatform::AnswerDialog(false);  // the player declines
  StepSeconds(1);
  EXPECT_TRUE(Logged("(Vuzedaruzod) Sign-in failed..."));
  // The default is "false" too, so this holds whether the key is missing or stored as "false".
  // What matters is that a declined sign-in does not leave "true" behind.
  EXPECT_EQ(PlayerPrefs::GetString("IsGoogleAuthenticate", "false"), "false");
  // The flag records the attempt, not its success, so it is set although the player declined.
  EXPECT_TRUE(Games().IsCheckedSignIn);

  // The next run asks again; signing in stores the key.
  Restart();
  Start("dialog");
  AdManager::instance->RunActions(AdManager::PageType::Menu, 0, 0);
  ASSERT_TRUE(PlayGamesPlatform::DialogShowing());
  PlayGamesPlatform::AnswerDialog(true);
  StepSeconds(1);
  EXPECT_TRUE(Logged(" Signed in!"));
  EXPECT_EQ(PlayerPrefs::GetString("IsGoogleAuthenticate"), "true");

  // Later runs sign in silently, without the dialog.
  Restart();
  // The setting still asks for a dialog. That none appears is due to the key stored by the run
  // before.
  Start("dialog");
  AdManager::instance->RunActions(AdManager::PageType::Menu, 0, 0);
  EXPECT_FALSE(PlayGamesPlatform::DialogShowing());
  EXPECT_TRUE(Logged("------------ Google Authenticating in background"));
  StepSeconds(1);
  EXPECT_TRUE(PlayGamesPlatform::IsAuthenticated());
}

TEST_F(GamesServiceTest, OnlyOneSignInIsAttemptedForManyMenuVisits) {
  Start("cancel");
  for (int i = 0; i < 3; ++i) {
    AdManager::instance->RunActions(AdManager::PageType::Menu, 0, 0);
    StepSeconds(1);
  }
  int failures = 0;
  // Three visits with a failing sign-in would log three failures if each visit tried again.
  for (const auto& line : logLines()) failures += line == "(Vuzedaruzod) Sign-in failed...";
  EXPECT_EQ(failures, 1);
}

TEST_F(GamesServiceTest, ALevelInTheListUnlocksItsAchievementWhileSignedIn) {
  SignedIn();
  // The position in this list, counted from 1, picks the achievement. Level 7 is in fourth place
  // and unlocks achievement 4. Level 5 is listed twice and its first place wins, giving
  // achievement 2. Level 3 is not listed and reports nothing.
  Games().UnlockAchievementsInLvls = {2, 5, 5, 7};
  struct Case {
    int level;
    int achievement;  // 0: nothing reported
  } cases[] = {{7, 4}, {5, 2}, {3, 0}, {2, 1}};
  for (const auto& c : cases) {
    // The count runs on through the cases, so each case is judged by the difference it makes.
    const int before = PlayGamesPlatform::reportCount();
    Games().Check_UnlockAchievement(c.level);
    StepSeconds(1);
    EXPECT_EQ(PlayGamesPlatform::reportCount() - before, c.achievement ? 1 : 0) << c.level;
    if (c.achievement) {
      EXPECT_EQ(PlayGamesPlatform::Achievements().at(GPGSIds::achievement(c.achievement)), 100.0)
          << c.level;
    }
  }
  EXPECT_TRUE(Logged("Achievement unlocked true"));
}

TEST_F(GamesServiceTest, ALevelListedBeyondTheTenAchievementsReportsNothing) {
  SignedIn();
  // Level 11 stands in eleventh place, one past the last achievement, so it must end in a log line
  // and not in a report.
  Games().UnlockAchievementsInLvls = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  Games().Check_UnlockAchievement(11);
  StepSeconds(1);
  EXPECT_EQ(PlayGamesPlatform::reportCount(), 0);
  EXPECT_TRUE(Logged("beyond the 10 achievements"));
}

TEST_F(GamesServiceTest, ScoresAndAchievementsWhileSignedOutAreDroppedAndTheScreensAskForSignIn) {
  Start("cancel");
  Games().UnlockAchievementsInLvls = {1};
  // Level 1 is in the list and a score of 120 comes with it, so this one call has both an
  // achievement and a score to report. Neither may reach the service, even after a second of
  // frames.
  AdManager::instance->RunActions(AdManager::PageType::LC, 1, 120);
  StepSeconds(1);
  EXPECT_EQ(PlayGamesPlatform::reportCount(), 0);
  Games().ShowLeaderBoards();
  StepSeconds(1);
  EXPECT_TRUE(Logged("Cannot show leaderboard: not authenticated"));
  EXPECT_EQ(PlayGamesPlatform::ScreenShowing(), PlayGamesPlatform::Screen::None);
  Games().ShowAchievements();
  EXPECT_TRUE(Logged("Cannot show Achievements, not logged in"));
}

TEST_F(GamesServiceTest, ASignedInScoreIsKeptPerProfileAndShownOnTheLeaderboard) {
  SignedIn();
  Games().SubmitScoreToLB(340);
  // The lower score is sent last on purpose: the board must keep the best one, 340, not the
  // latest.
  Games().SubmitScoreToLB(120);
  StepSeconds(1);
  EXPECT_TRUE(Logged("Score submitted to LB true"));
  EXPECT_EQ(PlayGamesPlatform::Scores().at(GPGSIds::leaderboard_best_score()), 340);
  Games().ShowLeaderBoards();
  Step(2);
  EXPECT_TRUE(Find("Services/Device/GamesScreen/Panel")->activeSelf());
  // Opening the service again loads its state from the profile, so the score must have been
  // written there and not just held in memory.
  PlayGamesPlatform::OpenService(profileDir.string());  // read back from the profile
  EXPECT_EQ(PlayGamesPlatform::Scores().at(GPGSIds::leaderboard_best_score()), 340);
}

TEST_F(GamesServiceTest, TheAchievementsScreenNamesEachOneDimsTheLockedAndClosesOnBack) {
  SignedIn();
  // The level is taken from the controller's own list, so the test does not depend on which levels
  // are configured. Index 1 is the second place and therefore achievement 2.
  Games().Check_UnlockAchievement(Games().UnlockAchievementsInLvls.at(1));  // achievement_2
  StepSeconds(1);  // the service's answer
  Games().ShowAchievements();
  Step(2);
  // Row 0 holds the summary line and rows 1 to 10 the achievements, so a row's number is also the
  // achievement's number.
  const auto row = [&](int i) {
    return Find("Services/Device/GamesScreen/Panel/Card/Row" + std::to_string(i))->GetComponent<Text>();
  };
  EXPECT_EQ(row(0)->text, "1 of 10 unlocked");
  // The hollow star marks a locked achievement, the filled star in the next row an unlocked one.
  EXPECT_EQ(row(1)->text, "\u2606  First Hill");
  EXPECT_EQ(row(2)->text, "\u2605  Getting a Grip");
  EXPECT_EQ(row(10)->text, "\u2606  Overhill Legend");
  EXPECT_LT(row(1)->color.a, 1.f) << "locked: dimmed";
  EXPECT_EQ(row(2)->color.a, 1.f);
  PressBack();
  EXPECT_EQ(PlayGamesPlatform::ScreenShowing(), PlayGamesPlatform::Screen::None);
  // The open screen has to use up the back press. If it passed the press on, closing the screen
  // would also bring up the exit prompt.
  EXPECT_FALSE(Find("Services/Canvas/ExitPrompt")->activeSelf()) << "the press closed the screen only";
}

}  // namespace
}  // namespace overhill::test
