#pragma once
// The simulated games service: silent and interactive sign-in (the interactive one asks in a
// small dialog), one leaderboard and achievements, and their two screens. What the player has
// reported is kept per profile in playgames.json, with whether an account was ever signed in
// (a silent sign-in succeeds only then). Answers arrive later on the main thread. Settings
// "sdk.playgames.*": signIn "dialog" (the player answers), "ok" or "cancel"; report "ok" or
// "fail"; answerSeconds.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace overhill {

class PlayGamesPlatform {
 public:
  using Callback = std::function<void(bool success)>;

  // ---- the game's side ----
  static void InitializeInstance(bool debugLog);
  static void Activate();
  static void SetDefaultLeaderboardForUI(const std::string& leaderboardId);
  static bool IsAuthenticated();
  static void Authenticate(Callback callback, bool silent);
  static void ShowLeaderboardUI();
  static void ShowAchievementsUI();
  static void ReportProgress(const std::string& achievementId, double progress, Callback callback);
  static void ReportScore(long long score, const std::string& leaderboardId, Callback callback);

  // ---- the service's side ----
  static void OpenService(const std::string& profileDir);
  static void CloseService();
  // The sign-in dialog waiting for the player's answer.
  static bool DialogShowing();
  static void AnswerDialog(bool signIn);
  enum class Screen { None, Leaderboard, Achievements };
  static Screen ScreenShowing();
  static void CloseScreen();
  static const std::string& DefaultLeaderboard();
  // What was reported: best score per leaderboard, unlocked achievements.
  static const std::map<std::string, long long>& Scores();
  static const std::map<std::string, double>& Achievements();
  static int reportCount();

  static void ResetStatics();
};

}  // namespace overhill
