/*
 * Wraps the static PlayGamesPlatform calls in one component, reached through the shared instance
 * that Awake sets. Start prepares the platform and fills the achievement ids, so it has to run
 * before an achievement is reported. Both sign-in paths end in SignInCallback, whose stored "true"
 * sends CheckAutoSignIn down the background path in later runs. Scores and achievements that
 * arrive while the player is not authenticated are dropped, not queued.
 */
#include "services/PlayServicesController.h"

#include <algorithm>

#include "platform/sdk/PlayGamesPlatform.h"
#include "platform/store/PlayerPrefs.h"
#include "services/GPGSIds.h"
#include "services/ServiceKeys.h"

namespace overhill {

void PlayServicesController::Visit(Fields& f) {
  f("UnlockAchievementsInLvls", UnlockAchievementsInLvls);
  f.Method("SignIn", this, &PlayServicesController::SignIn);
  f.Method("ShowLeaderBoards", this, &PlayServicesController::ShowLeaderBoards);
  f.Method("ShowAchievements", this, &PlayServicesController::ShowAchievements);
}

void PlayServicesController::Awake() {
  instance = this;
  IsCheckedSignIn = false;
}

void PlayServicesController::OnDestroy() {
  // A newer component may have taken the slot in its own Awake, so the slot is emptied only if it
  // still points here.
  if (instance.get() == this) instance.reset();
}

void PlayServicesController::Start() {
  PlayGamesPlatform::InitializeInstance(true);
  PlayGamesPlatform::Activate();
  PlayGamesPlatform::SetDefaultLeaderboardForUI(GPGSIds::leaderboard_best_score());
  Log::Infof("---------- play services authenticated={}", PlayGamesPlatform::IsAuthenticated());
  // The ids are numbered from 1 and the array from 0: slot 0 holds achievement(1), slot 9
  // achievement(10).
  for (int i = 0; i < 10; ++i) AchievementIds[i] = GPGSIds::achievement(i + 1);
}

void PlayServicesController::CheckAutoSignIn() {
  // The flag records that a sign-in was tried, not that it worked, so a refused dialog does not
  // come back on the next call.
  if (IsCheckedSignIn) return;
  if (PlayerPrefs::GetString(ServiceKeys::IsGoogleAuthenticate, "false") == "false") {
    SignIn();
  } else {
    Log::Infof("------------ Google Authenticating in background");
    Ref<PlayServicesController> self(this);
    PlayGamesPlatform::Authenticate(
        [self](bool ok) {
          if (self) self->SignInCallback(ok);
        },
        true);
  }
  IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
  if (PlayGamesPlatform::IsAuthenticated()) return;
  // The reply may come after this component is gone, so the callback holds a Ref and tests it
  // instead of using a bare this.
  Ref<PlayServicesController> self(this);
  PlayGamesPlatform::Authenticate(
      [self](bool ok) {
        if (self) self->SignInCallback(ok);
      },
      false);
}

void PlayServicesController::SignInCallback(bool success) {
  if (success) {
    PlayerPrefs::SetString(ServiceKeys::IsGoogleAuthenticate, "true");
    Log::Infof(" Signed in!");
  } else {
    Log::Infof("(Vuzedaruzod) Sign-in failed...");
  }
}

void PlayServicesController::ShowLeaderBoards() {
  if (PlayGamesPlatform::IsAuthenticated()) {
    PlayGamesPlatform::ShowLeaderboardUI();
    return;
  }
  // The callback opens no screen: after signing in, the player has to ask for the leaderboard
  // again.
  SignIn();
  Log::Infof("Cannot show leaderboard: not authenticated");
}

void PlayServicesController::ShowAchievements() {
  if (PlayGamesPlatform::IsAuthenticated()) {
    PlayGamesPlatform::ShowAchievementsUI();
    return;
  }
  SignIn();
  Log::Infof("Cannot show Achievements, not logged in");
}

// A level's position in UnlockAchievementsInLvls picks the achievement. With the list 5, 10, 20,
// level 10 is found at 1 and reports AchievementIds[1], which is achievement(2). Reordering the
// list therefore reassigns achievements, and a level listed twice uses its first position.
void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
  const auto it = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
  if (it == UnlockAchievementsInLvls.end()) return;
  const auto i = static_cast<std::size_t>(it - UnlockAchievementsInLvls.begin());
  if (i >= AchievementIds.size()) {  // a list longer than the achievements there are
    Log::Warningf("---------- level {} is listed at {}, beyond the {} achievements", LvlNo, i,
                  AchievementIds.size());
    return;
  }
  if (!PlayGamesPlatform::IsAuthenticated()) return;
  PlayGamesPlatform::ReportProgress(AchievementIds[i], 100.0, [](bool ok) {
    Log::Infof("Achievement unlocked {}", ok);
  });
}

void PlayServicesController::SubmitScoreToLB(int score) {
  if (!PlayGamesPlatform::IsAuthenticated()) return;
  PlayGamesPlatform::ReportScore(static_cast<long long>(score), GPGSIds::leaderboard_best_score(),
                                 [](bool ok) { Log::Infof("Score submitted to LB {}", ok); });
}

void PlayServicesController::ResetStatics() { instance.reset(); }

}  // namespace overhill
