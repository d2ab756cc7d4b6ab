/*
 * Plays the part of Facebook from settings, with the session held in one file-wide state. Init,
 * login and share answers arrive through SdkEventQueue after Delay seconds, so callers must wait
 * for their callbacks. A login either goes straight to FinishLogIn or parks its callback until
 * AnswerDialog passes it on.
 */
#include "platform/sdk/FB.h"

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/sdk/DeviceToast.h"
#include "platform/sdk/SdkEventQueue.h"

namespace overhill {
namespace {

struct State {
  bool initialised = false;
  bool activated = false;
  bool loggedIn = false;
  FBAccessToken token;
  std::vector<std::string> askedPerms;
  std::function<void(const FBLoginResult&)> waitingOnDialog;
  int shares = 0;
};
State state;

float Delay() { return static_cast<float>(Settings::GetDouble("sdk.facebook.answerSeconds", 0.5)); }

void FinishLogIn(bool ok, std::function<void(const FBLoginResult&)> callback) {
  SdkEventQueue::Post(Delay(), [ok, callback] {
    FBLoginResult r;
    if (ok) {
      state.loggedIn = true;
      // The number follows the share count: with no shares the text is "1000100000", after two it
      // is "1000100002". The permissions are those in askedPerms when this event runs.
      state.token = {"1000" + std::to_string(100000 + state.shares), state.askedPerms};
    } else {
      r.cancelled = true;
    }
    if (callback) callback(r);
  });
}

}  // namespace

bool FB::IsInitialized() { return state.initialised; }

void FB::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideUnity*/) {
  SdkEventQueue::Post(Delay(), [onInitComplete] {
    // Only "ok" initialises. The callback runs either way, so its receiver has to check
    // IsInitialized.
    state.initialised = Settings::GetString("sdk.facebook.initialise", "ok") == "ok";
    if (onInitComplete) onInitComplete();
  });
}

void FB::ActivateApp() {
  state.activated = true;
  Log::Infof("Facebook: app activated");
}

bool FB::activated() { return state.activated; }
bool FB::IsLoggedIn() { return state.loggedIn; }

void FB::LogInWithReadPermissions(const std::vector<std::string>& perms,
                                  std::function<void(const FBLoginResult&)> callback) {
  state.askedPerms = perms;
  // Read at the call: "dialog" waits for the player, "ok" logs in, and any other value ends as
  // cancelled.
  const std::string answer = Settings::GetString("sdk.facebook.login", "dialog");
  if (answer == "dialog") {
    state.waitingOnDialog = std::move(callback);
    Log::Infof("Facebook: the login dialog asks the player");
    return;
  }
  FinishLogIn(answer == "ok", std::move(callback));
}

// The parked callback itself is the flag: the dialog counts as showing while one is held.
bool FB::DialogShowing() { return static_cast<bool>(state.waitingOnDialog); }

void FB::AnswerDialog(bool logIn) {
  auto cb = std::move(state.waitingOnDialog);
  // Emptied before the answer is queued, so the dialog is gone at once and a second answer finds
  // nothing to finish.
  state.waitingOnDialog = nullptr;
  if (cb) FinishLogIn(logIn, std::move(cb));
}

void FB::LogOut() {
  state.loggedIn = false;
  state.token = {};
  Log::Infof("Facebook: logged out");
}

void FB::ShareLink(const std::string& contentUrl, const std::string&, const std::string&,
                   const std::string&, std::function<void(const FBShareResult&)> callback) {
  SdkEventQueue::Post(Delay(), [contentUrl, callback] {
    FBShareResult r;
    // Read when the answer is due, so a change made during the delay still counts. Any value but
    // "fail" and "cancel" shares the link.
    const std::string answer = Settings::GetString("sdk.facebook.share", "ok");
    if (answer == "fail") {
      r.error = "the network is unreachable";
    } else if (answer == "cancel") {
      r.cancelled = true;
    } else {
      // The count is raised first, so the first post is "post_1".
      r.postId = "post_" + std::to_string(++state.shares);
      Log::Infof("Facebook: shared a link to {}", contentUrl);
      DeviceToast::Show("Shared on Facebook");
    }
    if (callback) callback(r);
  });
}

// The pointer leads into the shared state and is not the caller's to free; a logout or new login
// changes what it points at.
const FBAccessToken* FB::CurrentAccessToken() { return state.loggedIn ? &state.token : nullptr; }

void FB::ResetStatics() { state = State{}; }

}  // namespace overhill
