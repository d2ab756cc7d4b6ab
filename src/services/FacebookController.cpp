/*
 * Wraps the Facebook SDK for one shared controller. Awake initializes the SDK if needed and
 * activates the app, and login, logout and sharing then report their outcomes only to the log.
 */
#include "services/FacebookController.h"

#include "kit/AdManager.h"
#include "platform/sdk/FB.h"
#include "platform/sdk/MaskedId.h"

namespace overhill {

void FacebookController::Visit(Fields& f) {
  f.Method("FBLogIn", this, &FacebookController::FBLogIn);
  f.Method("FBLogOut", this, &FacebookController::FBLogOut);
  f.Method("FBShare", this, &FacebookController::FBShare);
}

void FacebookController::Awake() {
  instance = this;
  if (FB::IsInitialized()) {
    Log::Infof("------- FB already initialized call activate app");
    FB::ActivateApp();
    return;
  }
  Log::Infof("------- FB not initialized call Init");
  // Activation waits for the callback, since the SDK is not ready when Init is called.
  FB::Init(
      [] {
        if (FB::IsInitialized()) FB::ActivateApp();
        else Log::Infof("Failed to Initialize the Facebook SDK");
      },
      [](bool isGameShown) { Log::Infof("------- FB game shown {}", isGameShown); });
}

void FacebookController::OnDestroy() {
  // A controller that has already been replaced must not clear its successor's reference.
  if (instance.get() == this) instance.reset();
}

// Works as a toggle: a call while logged in logs out instead.
void FacebookController::FBLogIn() {
  if (FB::IsLoggedIn()) {
    FBLogOut();
    return;
  }
  FB::LogInWithReadPermissions(perms, [](const FBLoginResult&) {
    if (!FB::IsLoggedIn()) {
      Log::Infof("User cancelled login");
      return;
    }
    Log::Infof("------ FB login successfull");
    if (const FBAccessToken* token = FB::CurrentAccessToken()) {
      Log::Infof("------ FB user {}", MaskedId(token->UserId));
      for (const auto& p : token->Permissions) Log::Infof("------ FB permission {}", p);
    }
  });
}

void FacebookController::FBLogOut() { FB::LogOut(); }

void FacebookController::FBShare() {
  // Without an ad manager the link is empty, and the share call is still made.
  const std::string url = AdManager::instance ? AdManager::instance->ShareUrl : "";
  // An error is tested first, then cancellation; a post id is logged when there is one.
  FB::ShareLink(url, "", "", "", [](const FBShareResult& r) {
    if (!r.error.empty()) Log::Infof("ShareLink Error: {}", r.error);
    else if (r.cancelled) Log::Infof("ShareLink cancelled");
    else if (!r.postId.empty()) Log::Infof("{}", r.postId);
    else Log::Infof("-------- ShareLink success!");
  });
}

void FacebookController::ResetStatics() { instance.reset(); }

}  // namespace overhill
