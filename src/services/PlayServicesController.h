#pragma once
// Signs the player in to the games service (once a run, on the first menu page: silently when
// an earlier sign-in succeeded, with the sign-in dialog otherwise), reports the best score and
// the achievements of chosen levels, and opens the service's two screens.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace overhill {

class PlayServicesController : public Behaviour {
  OVERHILL_COMPONENT(PlayServicesController)
 public:
  std::array<std::string, 10> AchievementIds{};
  std::vector<int> UnlockAchievementsInLvls;
  bool IsCheckedSignIn = false;
  static inline Ref<PlayServicesController> instance;

  void Visit(Fields& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void CheckAutoSignIn();
  void SignIn();
  void SignInCallback(bool success);
  void ShowLeaderBoards();
  void ShowAchievements();
  void Check_UnlockAchievement(int LvlNo);
  void SubmitScoreToLB(int score);
  static void ResetStatics();
};

}  // namespace overhill
