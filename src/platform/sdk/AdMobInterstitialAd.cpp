/*
 * Takes one advert from request to loaded to shown, and reports the outcomes through its events.
 * LoadAd settles the answer at once but records it only when the queued event runs; Show then
 * hands a loaded advert to AdScreen, whose callback brings the closing event. Queued work holds
 * the ad weakly, so it never keeps one alive.
 */
#include "platform/sdk/AdMobInterstitialAd.h"

#include "platform/engine/Log.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/NetworkAnswers.h"
#include "platform/sdk/SdkEventQueue.h"

namespace overhill {

std::shared_ptr<AdMobInterstitialAd> AdMobInterstitialAd::Create(const std::string& adUnitId) {
  // The constructor is private, so make_shared could not call it; weak_from_this needs the
  // shared_ptr made here.
  return std::shared_ptr<AdMobInterstitialAd>(new AdMobInterstitialAd(adUnitId));
}

void AdMobInterstitialAd::Later(float delay, void (*deliver)(AdMobInterstitialAd&)) {
  std::weak_ptr<AdMobInterstitialAd> weak = weak_from_this();
  SdkEventQueue::Post(delay, [weak, deliver] {
    if (auto self = weak.lock(); self && !self->destroyed_) deliver(*self);
  });
}

void AdMobInterstitialAd::LoadAd(const AdMobAdRequest&) {
  if (destroyed_ || loading_ || loaded_) return;
  loading_ = true;
  NetworkAnswers answers = NetworkAnswers::For("admob");
  std::string error;
  bool ok = MobileAds::initialized() && answers.LoadSucceeds(&error);
  if (!MobileAds::initialized()) error = "AdMob is not initialised";
  std::weak_ptr<AdMobInterstitialAd> weak = weak_from_this();
  // Later takes a plain function pointer, which cannot carry ok and error, so this event repeats
  // its checks in a capturing lambda.
  SdkEventQueue::Post(answers.loadSeconds, [weak, ok, error] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    self->loading_ = false;
    self->loaded_ = ok;
    if (ok) self->OnAdLoaded.Invoke();
    else self->OnAdFailedToLoad.Invoke(error);
  });
}

void AdMobInterstitialAd::Show() {
  if (destroyed_ || !loaded_ || shown_) return;
  if (NetworkAnswers::For("admob").showFails) {
    Log::Info("AdMob: the interstitial failed to show");
    return;
  }
  std::weak_ptr<AdMobInterstitialAd> weak = weak_from_this();
  if (!AdScreen::Open("AdMob", AdScreen::Kind::Interstitial, [weak](bool) {
        if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdClosed.Invoke();
      }))
    return;
  // Set only after Open accepts: if another advert is on screen, this one stays loaded for a later
  // Show.
  shown_ = true;
  loaded_ = false;
  Later(0, [](AdMobInterstitialAd& ad) { ad.OnAdOpening.Invoke(); });
}

void AdMobInterstitialAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

}  // namespace overhill
