/*
 * Keeps the one advert that can be on screen and times it on Time::unscaledTime. Open fills the
 * shared state, and Close or Poll leads to Finish, which empties it and queues the caller's
 * callback. Open queues a pause and Finish the matching resume, so neither reaches the game from
 * inside these calls. The first use of the state also hooks Poll into the frame.
 */
#include "platform/sdk/AdScreen.h"

#include <cmath>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/sdk/SdkEventQueue.h"

namespace overhill {

namespace {

struct ScreenState {
  bool showing = false;
  std::string network;
  AdScreen::Kind kind = AdScreen::Kind::Interstitial;
  double openedAt = 0;
  float seconds = 5;
  AdScreen::Ended ended;
  bool hooked = false;
};

ScreenState& State() {
  static ScreenState state;
  // The flag is raised before the hook is added, and ResetStatics leaves it alone, so Poll is
  // registered once per process.
  if (!state.hooked) {
    state.hooked = true;
    Frame::Hooks().animate.push_back([](float, float) { AdScreen::Poll(); });
  }
  return state;
}

void Finish(bool watchedToEnd) {
  ScreenState& s = State();
  if (!s.showing) return;
  // Cleared before anything is queued: a second Finish returns above, and the ended callback may
  // open another advert straight away.
  s.showing = false;
  Log::Infof("test advert of {} closed{}", s.network,
             s.kind == AdScreen::Kind::RewardedVideo
                 ? (watchedToEnd ? ", video watched to the end" : " before the end")
                 : "");
  // A moved-from std::function has no promised content, so the member is set to null explicitly.
  AdScreen::Ended ended = std::move(s.ended);
  s.ended = nullptr;
  if (ended) SdkEventQueue::Post(0, [ended, watchedToEnd] { ended(watchedToEnd); });
  SdkEventQueue::Post(0, [] { Application::NotifyPause(false); });
}

}  // namespace

float AdScreen::videoSeconds() {
  double v = Settings::GetDouble("sdk.ads.videoSeconds", 5);
  // Zero, negative, infinite and NaN settings all fall back to 5; NaN fails the v > 0 test.
  return v > 0 && std::isfinite(v) ? static_cast<float>(v) : 5.0f;
}

bool AdScreen::Open(const std::string& network, Kind kind, Ended ended) {
  ScreenState& s = State();
  if (s.showing) return false;
  s.showing = true;
  s.network = network;
  s.kind = kind;
  s.openedAt = Time::unscaledTime;
  // The length is fixed at opening, so changing the setting does not alter a video already
  // running.
  s.seconds = videoSeconds();
  s.ended = std::move(ended);
  Log::Infof("test advert of {} on screen: {}", network,
             kind == Kind::RewardedVideo ? "rewarded video" : "interstitial");
  // On a phone the advert is an activity of its own: the game is paused behind it and hears
  // so, as it does when it loses the focus; a run under way waits on its pause page.
  SdkEventQueue::Post(0, [] { Application::NotifyPause(true); });
  return true;
}

bool AdScreen::isShowing() { return State().showing; }
const std::string& AdScreen::network() { return State().network; }
AdScreen::Kind AdScreen::kind() { return State().kind; }

int AdScreen::SecondsLeft() {
  const ScreenState& s = State();
  if (!s.showing || s.kind != Kind::RewardedVideo) return 0;
  // Rounded up so that the count reaches 0 only when the time is up: 3.2 seconds into a 5 second
  // video leaves 1.8, shown as 2.
  double left = s.seconds - (Time::unscaledTime - s.openedAt);
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

float AdScreen::FractionLeft() {
  const ScreenState& s = State();
  if (!s.showing || s.kind != Kind::RewardedVideo || s.seconds <= 0) return 0;
  // For the same 3.2 of 5 seconds this gives 0.36.
  double left = 1 - (Time::unscaledTime - s.openedAt) / s.seconds;
  return left > 0 ? static_cast<float>(left) : 0.0f;
}

void AdScreen::Close() {
  const ScreenState& s = State();
  if (!s.showing) return;
  // An interstitial closed by the player has been seen whole; a video only when its time is up.
  Finish(s.kind == Kind::Interstitial || Time::unscaledTime - s.openedAt >= s.seconds);
}

// Interstitials are skipped, as they have no time limit. A 5 second video opened at 12.0 ends here
// on the first frame at or after 17.0.
void AdScreen::Poll() {
  const ScreenState& s = State();
  if (s.showing && s.kind == Kind::RewardedVideo && Time::unscaledTime - s.openedAt >= s.seconds)
    Finish(true);
}

void AdScreen::ResetStatics() {
  ScreenState& s = State();
  s.showing = false;
  s.network.clear();
  s.ended = nullptr;
}

}  // namespace overhill
