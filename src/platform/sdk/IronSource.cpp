/*
 * Plays the part of the IronSource client on one process-wide state, reached through S().
 * Interstitials go from loading to ready only when the game asks; rewarded videos load themselves
 * after init, after a failed load and after each closed show. Loads and shows take their outcome
 * from NetworkAnswers and the advert itself from AdScreen. The callers hear of results through
 * Later, which queues the event and drops it if the state was reset meanwhile.
 */
#include "platform/sdk/IronSource.h"

#include "platform/engine/Log.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/NetworkAnswers.h"
#include "platform/sdk/SdkEventQueue.h"

namespace overhill {

namespace {

struct IronSourceState {
  IronSource::Events events;
  bool rewardedInit = false;
  bool interstitialInit = false;
  bool interstitialLoading = false;
  bool interstitialReady = false;
  bool videoLoading = false;
  bool videoAvailable = false;
  bool paused = false;
  // Goes up by one at each reset, marking answers queued before it as out of date.
  long long generation = 0;
};

IronSourceState& S() {
  static IronSourceState state;
  return state;
}

// Posts an event unless the process state is reset before it is due.
void Later(float delay, std::function<void(IronSourceState&)> deliver) {
  const long long gen = S().generation;
  SdkEventQueue::Post(delay, [deliver, gen] {
    if (S().generation == gen) deliver(S());
  });
}

void LoadVideo() {
  IronSourceState& s = S();
  // Makes the call harmless at any time: at most one load runs, and none starts while a video is
  // waiting to be shown.
  if (!s.rewardedInit || s.videoLoading || s.videoAvailable) return;
  s.videoLoading = true;
  NetworkAnswers answers = NetworkAnswers::For("ironsource");
  const bool ok = answers.LoadSucceeds(nullptr);
  Later(answers.loadSeconds, [ok](IronSourceState& st) {
    st.videoLoading = false;
    // Listeners hear only of a change. A failed load while nothing was available raises no event
    // and just leads to the retry.
    if (ok != st.videoAvailable) {
      st.videoAvailable = ok;
      st.events.onRewardedVideoAvailabilityChangedEvent.Invoke(ok);
    }
    // Without a fill it tries again a little later, as the real client does.
    if (!ok) Later(5, [](IronSourceState&) { LoadVideo(); });
  });
}

}  // namespace

IronSource::Events& IronSource::events() { return S().events; }

void IronSource::init(const std::string& appKey, AdUnit unit) {
  // Without a key the unit stays uninitialised, so later loads of it do not start.
  if (appKey.empty()) {
    Log::Info("IronSource: no application key, not initialised");
    return;
  }
  IronSourceState& s = S();
  if (unit == AdUnit::RewardedVideo) {
    s.rewardedInit = true;
    Log::Info("IronSource: rewarded videos initialised");
    LoadVideo();
  } else {
    // Unlike rewarded videos, nothing is loaded here; that waits for loadInterstitial.
    s.interstitialInit = true;
    Log::Info("IronSource: interstitials initialised");
  }
}

void IronSource::shouldTrackNetworkState(bool) {}

bool IronSource::isInterstitialReady() { return S().interstitialReady; }

void IronSource::loadInterstitial() {
  IronSourceState& s = S();
  // A repeated request raises no event of its own; the load under way will answer, or the advert
  // is ready already.
  if (s.interstitialLoading || s.interstitialReady) return;
  if (!s.interstitialInit) {
    Later(0, [](IronSourceState& st) {
      st.events.onInterstitialAdLoadFailedEvent.Invoke("IronSource is not initialised");
    });
    return;
  }
  s.interstitialLoading = true;
  NetworkAnswers answers = NetworkAnswers::For("ironsource");
  std::string error;
  const bool ok = answers.LoadSucceeds(&error);
  Later(answers.loadSeconds, [ok, error](IronSourceState& st) {
    st.interstitialLoading = false;
    st.interstitialReady = ok;
    if (ok) st.events.onInterstitialAdReadyEvent.Invoke();
    else st.events.onInterstitialAdLoadFailedEvent.Invoke(error);
  });
}

void IronSource::showInterstitial() {
  IronSourceState& s = S();
  // The checks run left to right, so the advert screen is opened only when an advert is ready and
  // the settings let it show. On any failure interstitialReady keeps its value, and a ready advert
  // can be tried again.
  if (!s.interstitialReady || NetworkAnswers::For("ironsource").showFails ||
      !AdScreen::Open("IronSource", AdScreen::Kind::Interstitial, [](bool) {
        Later(0, [](IronSourceState& st) { st.events.onInterstitialAdClosedEvent.Invoke(); });
      })) {
    Later(0, [](IronSourceState& st) {
      st.events.onInterstitialAdShowFailedEvent.Invoke("Show failed");
    });
    return;
  }
  s.interstitialReady = false;
  Later(0, [](IronSourceState& st) {
    st.events.onInterstitialAdOpenedEvent.Invoke();
    st.events.onInterstitialAdShowSucceededEvent.Invoke();
  });
}

bool IronSource::isRewardedVideoAvailable() { return S().videoAvailable; }

void IronSource::showRewardedVideo() {
  IronSourceState& s = S();
  NetworkAnswers answers = NetworkAnswers::For("ironsource");
  // Read before the show and captured, so changing the setting while the video plays does not
  // alter this show's reward.
  const bool rewards = answers.rewards;
  if (!s.videoAvailable || answers.showFails ||
      !AdScreen::Open("IronSource", AdScreen::Kind::RewardedVideo, [rewards](bool toEnd) {
        Later(0, [rewards, toEnd](IronSourceState& st) {
          // The order is ended, rewarded, closed. A video left early gives only closed; one
          // watched to its end with rewards off gives ended and closed.
          if (toEnd) st.events.onRewardedVideoAdEndedEvent.Invoke();
          if (toEnd && rewards) st.events.onRewardedVideoAdRewardedEvent.Invoke("DefaultRewardedVideo");
          st.events.onRewardedVideoAdClosedEvent.Invoke();
          LoadVideo();
        });
      })) {
    Later(0, [](IronSourceState& st) {
      st.events.onRewardedVideoAdShowFailedEvent.Invoke("Show failed");
    });
    return;
  }
  // The video is used up. This must be cleared before the closing callback's LoadVideo, which does
  // nothing while a video still counts as available.
  s.videoAvailable = false;
  Later(0, [](IronSourceState& st) {
    st.events.onRewardedVideoAvailabilityChangedEvent.Invoke(false);
    st.events.onRewardedVideoAdOpenedEvent.Invoke();
    st.events.onRewardedVideoAdStartedEvent.Invoke();
  });
}

void IronSource::onApplicationPause(bool paused) { S().paused = paused; }

void IronSource::validateIntegration() {
  Log::Info("IronSource: integration valid (simulated client)");
}

void IronSource::ResetStatics() {
  IronSourceState& s = S();
  // The counter outlives the wipe. If it was 3 it becomes 4, and answers queued under 3 no longer
  // match and are dropped.
  const long long gen = s.generation + 1;
  s = IronSourceState{};
  s.generation = gen;
}

}  // namespace overhill
