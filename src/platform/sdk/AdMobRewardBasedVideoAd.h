#pragma once
// AdMob's shared rewarded-video service (one per process): load a video for an ad unit, ask
// whether one is loaded, show it. Its events arrive later through the SDK event queue.
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/AdMobAdRequest.h"

namespace overhill {

class AdMobRewardBasedVideoAd {
 public:
  static AdMobRewardBasedVideoAd& Instance();

  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdStarted;
  Event<std::string, double> OnAdRewarded;  // reward type, amount
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  void LoadAd(const AdMobAdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const { return loaded_; }
  void Show();

  static void ResetStatics();

 private:
  bool loading_ = false;
  bool loaded_ = false;
  long long generation_ = 0;  // events of an earlier process state are dropped
};

}  // namespace overhill
