#pragma once
// The simulated IronSource client: initialised per ad unit with the application key (kept,
// never logged); it loads interstitials on request and keeps a rewarded video loaded on its
// own, reloading after each show. Its events arrive later through the SDK event queue.
#include <string>

#include "platform/engine/Event.h"

namespace overhill {

class IronSource {
 public:
  enum class AdUnit { RewardedVideo, Interstitial };

  struct Events {
    Event<> onInterstitialAdReadyEvent;
    Event<std::string> onInterstitialAdLoadFailedEvent;
    Event<> onInterstitialAdShowSucceededEvent;
    Event<std::string> onInterstitialAdShowFailedEvent;
    Event<> onInterstitialAdClickedEvent;
    Event<> onInterstitialAdOpenedEvent;
    Event<> onInterstitialAdClosedEvent;
    Event<> onRewardedVideoAdOpenedEvent;
    Event<> onRewardedVideoAdClosedEvent;
    Event<bool> onRewardedVideoAvailabilityChangedEvent;
    Event<> onRewardedVideoAdStartedEvent;
    Event<> onRewardedVideoAdEndedEvent;
    Event<std::string> onRewardedVideoAdRewardedEvent;  // the placement
    Event<std::string> onRewardedVideoAdShowFailedEvent;
  };
  static Events& events();

  static void init(const std::string& appKey, AdUnit unit);
  static void shouldTrackNetworkState(bool track);
  static bool isInterstitialReady();
  static void loadInterstitial();
  static void showInterstitial();
  static bool isRewardedVideoAvailable();
  static void showRewardedVideo();
  static void onApplicationPause(bool paused);
  static void validateIntegration();

  static void ResetStatics();
};

}  // namespace overhill
