/*
 * Runs the load and show cycle of the one rewarded video and turns the end of its screen into
 * reward and close events. Each queued or screen callback carries the generation it was made in,
 * and ResetStatics raises that number so that callbacks still pending find a mismatch and do
 * nothing. Unlike a single-use ad, the service can load again once a video has been used.
 */
#include "platform/sdk/AdMobRewardBasedVideoAd.h"

#include "platform/engine/Log.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/NetworkAnswers.h"
#include "platform/sdk/SdkEventQueue.h"

namespace overhill {

namespace {
// Runs an event on the service unless the process state was reset since it was posted.
void Later(float delay, std::function<void(AdMobRewardBasedVideoAd&)> deliver, long long gen,
           const long long& current) {
  // gen is a copy and current a reference, so the comparison sees the value at delivery: an event
  // posted at 0 is dropped if a reset has made it 1. The reference stays valid because it points
  // into the static service.
  SdkEventQueue::Post(delay, [deliver, gen, &current] {
    if (gen == current) deliver(AdMobRewardBasedVideoAd::Instance());
  });
}
}  // namespace

AdMobRewardBasedVideoAd& AdMobRewardBasedVideoAd::Instance() {
  static AdMobRewardBasedVideoAd service;
  return service;
}

void AdMobRewardBasedVideoAd::LoadAd(const AdMobAdRequest&, const std::string& adUnitId) {
  if (loading_ || loaded_) return;
  loading_ = true;
  NetworkAnswers answers = NetworkAnswers::For("admob");
  std::string error;
  bool ok = MobileAds::initialized() && !adUnitId.empty() && answers.LoadSucceeds(&error);
  // A missing initialisation is reported ahead of an empty ad unit id; in both cases the && above
  // stops before LoadSucceeds is asked.
  if (!MobileAds::initialized()) error = "AdMob is not initialised";
  else if (adUnitId.empty()) error = "No ad unit id";
  Later(answers.loadSeconds, [ok, error](AdMobRewardBasedVideoAd& s) {
    s.loading_ = false;
    s.loaded_ = ok;
    if (ok) s.OnAdLoaded.Invoke();
    else s.OnAdFailedToLoad.Invoke(error);
  }, generation_, generation_);
}

void AdMobRewardBasedVideoAd::Show() {
  if (!loaded_) return;
  NetworkAnswers answers = NetworkAnswers::For("admob");
  if (answers.showFails) {
    // The video is used up and closes unwatched: with no event at all the caller would wait
    // for this video for the rest of the run.
    Log::Info("AdMob: the rewarded video failed to show");
    loaded_ = false;
    Later(0, [](AdMobRewardBasedVideoAd& s) { s.OnAdClosed.Invoke(); }, generation_, generation_);
    return;
  }
  const long long gen = generation_;
  const bool rewards = answers.rewards;
  if (!AdScreen::Open("AdMob", AdScreen::Kind::RewardedVideo, [gen, rewards](bool toEnd) {
        AdMobRewardBasedVideoAd& s = Instance();
        if (gen != s.generation_) return;
        // The reward needs both a full viewing and the network's consent, read when Show was
        // called. It comes before OnAdClosed, so a listener to the close already knows whether the
        // reward was earned.
        if (toEnd && rewards) s.OnAdRewarded.Invoke("coins", 1.0);
        s.OnAdClosed.Invoke();
      }))
    return;
  loaded_ = false;
  Later(0, [](AdMobRewardBasedVideoAd& s) {
    s.OnAdOpening.Invoke();
    s.OnAdStarted.Invoke();
  }, gen, generation_);
}

void AdMobRewardBasedVideoAd::ResetStatics() {
  AdMobRewardBasedVideoAd& s = Instance();
  s.OnAdLoaded.Clear();
  s.OnAdFailedToLoad.Clear();
  s.OnAdOpening.Clear();
  s.OnAdStarted.Clear();
  s.OnAdRewarded.Clear();
  s.OnAdClosed.Clear();
  s.OnAdLeavingApplication.Clear();
  s.loading_ = false;
  s.loaded_ = false;
  ++s.generation_;
}

}  // namespace overhill
