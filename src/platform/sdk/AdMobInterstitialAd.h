#pragma once
// A simulated AdMob interstitial for one ad unit: loaded once, shown once. Its events arrive
// later through the SDK event queue; after Destroy none arrive.
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/AdMobAdRequest.h"

namespace overhill {

class AdMobInterstitialAd : public std::enable_shared_from_this<AdMobInterstitialAd> {
 public:
  static std::shared_ptr<AdMobInterstitialAd> Create(const std::string& adUnitId);

  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  void LoadAd(const AdMobAdRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();
  void Destroy();
  bool destroyed() const { return destroyed_; }

 private:
  explicit AdMobInterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  // Posts an event that is dropped if this ad has been destroyed or let go by then.
  void Later(float delay, void (*deliver)(AdMobInterstitialAd&));

  std::string adUnitId_;
  bool loading_ = false;
  bool loaded_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace overhill
