#pragma once
// The simulated Facebook SDK: initialise, activate, log in (asking in a small dialog), log
// out, share a link (a log line and a toast), the current access token. Answers arrive later on
// the main thread. Settings "sdk.facebook.*": initialise "ok"/"fail"; login "dialog" (the
// player answers), "ok" or "cancel"; share "ok", "fail" or "cancel"; answerSeconds.
#include <functional>
#include <string>
#include <vector>

namespace overhill {

struct FBAccessToken {
  std::string UserId;
  std::vector<std::string> Permissions;
};
struct FBLoginResult {
  bool cancelled = false;
  std::string error;
};
struct FBShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

class FB {
 public:
  static bool IsInitialized();
  static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
  static void ActivateApp();
  static bool IsLoggedIn();
  static void LogInWithReadPermissions(const std::vector<std::string>& perms,
                                       std::function<void(const FBLoginResult&)> callback);
  static void LogOut();
  static void ShareLink(const std::string& contentUrl, const std::string& title,
                        const std::string& description, const std::string& photoUrl,
                        std::function<void(const FBShareResult&)> callback);
  // Set while logged in.
  static const FBAccessToken* CurrentAccessToken();

  // ---- the login dialog ----
  static bool DialogShowing();
  static void AnswerDialog(bool logIn);
  static bool activated();
  static void ResetStatics();
};

}  // namespace overhill
