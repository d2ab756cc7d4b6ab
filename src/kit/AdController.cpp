/*
 * Loads and shows interstitials and rewarded videos from IronSource, AdMob and Ovala, falling back
 * to another network when the preferred one has nothing ready. Awake reads the ids, Start
 * subscribes to the SDK events and starts the SDKs, the Show methods pick a network, and the event
 * handlers and Ovala callbacks pass a rewarded video's outcome to AdManager.
 * IsRewardVideoRequested is shared by the rewarded paths and turns away a new video while one is
 * pending. IsVideoRewarded carries the reward from the rewarded event to the closed one. OnDestroy
 * leaves the subscribed events.
 */
#include "kit/AdController.h"

#include "kit/AdManager.h"
#include "platform/sdk/AdMobInterstitialAd.h"
#include "platform/sdk/AdMobRewardBasedVideoAd.h"
#include "platform/sdk/IronSource.h"
#include "platform/sdk/MobileAds.h"

namespace overhill {

namespace {
constexpr const char* kNotReadyToast = "Video not ready to display";
constexpr const char* kNotReadyToastAdmobFirst = "--------- Video not ready to display";

// Joins an event and keeps a way to leave it, so a destroyed controller hears nothing more.
template <typename... Args, typename F>
std::function<void()> Join(Event<Args...>& event, F&& handler) {
  EventToken token = event.Add(std::forward<F>(handler));
  // The returned function holds the event by reference, so the event must still exist when it is
  // called. That suits the shared video ad and the IronSource events; the interstitial, which this
  // controller destroys itself, adds its handlers directly instead.
  return [&event, token] { event.Remove(token); };
}
}  // namespace

AdController::AdController() {
  // The two ids the controller is built with; the others come with the scene. All live in the
  // settings, so that no account id or key is written into the program.
  IronSourceID = Settings::GetString("sdk.ironsource.appKey");
  OvalaPlacementId = OvalaAds::kRewardedPlacement;
}

void AdController::Awake() {
  // The controller that woke last becomes the instance. The ids are read here because Start hands
  // them to the SDKs.
  instance = this;
  AdmobAdUnitID = Settings::GetString("sdk.admob.adUnitId");
  AdmobRewardID = Settings::GetString("sdk.admob.rewardedUnitId");
  OvalaGameID = Settings::GetString("sdk.ovala.gameId");
}

void AdController::OnDestroy() {
  UnsubscribeAll();
  // The interstitial's handlers are not in unsubscribe_, so the ad itself is dropped here.
  if (AdmobInterstitial) ForgetAdmobInterstitial();
  // A newer controller may have taken over the instance already; it must keep it when this one
  // goes.
  if (instance.get() == this) instance.reset();
}

void AdController::Start() {
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  MobileAds::Initialize(AdmobAdUnitID);
  AdmobRewardBasedVideo = &AdMobRewardBasedVideoAd::Instance();
  SubscribeAdmobVideo();
  // Subscribed before the init calls below, so that an event raised during them is already heard.
  SubscribeIronSource();
  if (OvalaAds::isSupported()) OvalaAds::Initialize(OvalaGameID);
  IronSource::init(IronSourceID, IronSource::AdUnit::RewardedVideo);
  IronSource::init(IronSourceID, IronSource::AdUnit::Interstitial);
  IronSource::shouldTrackNetworkState(true);
}

void AdController::OnApplicationPause(bool paused) { IronSource::onApplicationPause(paused); }

void AdController::SubscribeAdmobVideo() {
  AdMobRewardBasedVideoAd& v = *AdmobRewardBasedVideo;
  unsubscribe_.push_back(Join(v.OnAdLoaded, [] { Log::Info("------- AdMob video loaded"); }));
  unsubscribe_.push_back(Join(v.OnAdFailedToLoad, [this](const std::string& message) {
    OnAdmobVideoFailedToLoad(message);
  }));
  unsubscribe_.push_back(Join(v.OnAdOpening, [this] { OnAdmobVideoOpening(); }));
  // Opening and started share a handler that just clears the reward flag, so running it twice does
  // no harm as long as both come before the reward.
  unsubscribe_.push_back(Join(v.OnAdStarted, [this] { OnAdmobVideoOpening(); }));
  unsubscribe_.push_back(Join(v.OnAdRewarded, [this](const std::string& type, double amount) {
    OnAdmobVideoRewarded(type, amount);
  }));
  unsubscribe_.push_back(Join(v.OnAdClosed, [this] { OnAdmobVideoClosed(); }));
  unsubscribe_.push_back(
      Join(v.OnAdLeavingApplication, [] { Log::Info("------- AdMob video leaving application"); }));
}

void AdController::SubscribeIronSource() {
  IronSource::Events& e = IronSource::events();
  unsubscribe_.push_back(Join(e.onInterstitialAdReadyEvent,
                              [] { Log::Info("------- IronSource interstitial ready"); }));
  unsubscribe_.push_back(Join(e.onInterstitialAdLoadFailedEvent, [](const std::string& error) {
    Log::Infof("------- IronSource interstitial load failed: {}", error);
  }));
  unsubscribe_.push_back(Join(e.onInterstitialAdShowSucceededEvent,
                              [] { Log::Info("------- IronSource interstitial show succeeded"); }));
  unsubscribe_.push_back(Join(e.onInterstitialAdShowFailedEvent, [](const std::string& error) {
    Log::Infof("------- IronSource interstitial show failed: {}", error);
  }));
  unsubscribe_.push_back(Join(e.onInterstitialAdClickedEvent,
                              [] { Log::Info("------- IronSource interstitial clicked"); }));
  unsubscribe_.push_back(Join(e.onInterstitialAdOpenedEvent,
                              [] { Log::Info("------- IronSource interstitial opened"); }));
  unsubscribe_.push_back(Join(e.onInterstitialAdClosedEvent,
                              [] { Log::Info("------- IronSource interstitial closed"); }));
  unsubscribe_.push_back(Join(e.onRewardedVideoAdOpenedEvent, [this] { OnIronSourceVideoOpened(); }));
  unsubscribe_.push_back(Join(e.onRewardedVideoAdClosedEvent, [this] { OnIronSourceVideoClosed(); }));
  unsubscribe_.push_back(Join(e.onRewardedVideoAvailabilityChangedEvent, [](bool available) {
    Log::Infof("------- IronSource video available: {}", available ? "True" : "False");
  }));
  unsubscribe_.push_back(Join(e.onRewardedVideoAdStartedEvent,
                              [] { Log::Info("------- IronSource video started"); }));
  unsubscribe_.push_back(Join(e.onRewardedVideoAdEndedEvent,
                              [] { Log::Info("------- IronSource video ended"); }));
  unsubscribe_.push_back(Join(e.onRewardedVideoAdRewardedEvent, [this](const std::string& placement) {
    OnIronSourceVideoRewarded(placement);
  }));
  unsubscribe_.push_back(Join(e.onRewardedVideoAdShowFailedEvent, [this](const std::string& error) {
    OnIronSourceVideoShowFailed(error);
  }));
}

void AdController::UnsubscribeAll() {
  // Each entry undoes one Join. Clearing the list afterwards makes a second call do nothing.
  for (auto& leave : unsubscribe_) leave();
  unsubscribe_.clear();
}

// ---- preloading ----

AdMobAdRequest AdController::CreateAdRequest() const { return AdMobAdRequest{}; }

void AdController::RequestAdmobInterstitial() {
  // One interstitial is held at a time, whether loading, loaded or on screen. A failed load or a
  // close drops it, and only then does a new request create another.
  if (AdmobInterstitial) return;
  AdmobInterstitial = AdMobInterstitialAd::Create(AdmobAdUnitID);
  AdMobInterstitialAd& ad = *AdmobInterstitial;
  // The handlers hold the ad weakly: once it is forgotten its events find nothing to act on.
  std::weak_ptr<AdMobInterstitialAd> weak = AdmobInterstitial;
  Ref<AdController> self(this);
  ad.OnAdLoaded.Add([] { Log::Info("------- AdMob interstitial loaded"); });
  ad.OnAdFailedToLoad.Add([self, weak](const std::string& message) {
    Log::Infof("------- AdMob interstitial failed to load: {}", message);
    // The comparison lets an ad drop only itself: a late event from an old ad finds a different
    // pointer and leaves the newer one alone. If both sides are null, the call has nothing to
    // destroy.
    if (self && self->AdmobInterstitial == weak.lock()) self->ForgetAdmobInterstitial();
  });
  ad.OnAdOpening.Add([] { Log::Info("------- AdMob interstitial opening"); });
  ad.OnAdClosed.Add([self, weak] {
    Log::Info("------- AdMob interstitial closed");
    if (self && self->AdmobInterstitial == weak.lock()) self->ForgetAdmobInterstitial();
  });
  ad.OnAdLeavingApplication.Add([] { Log::Info("------- AdMob interstitial leaving application"); });
  // Loading starts after the handlers are added, so a result delivered inside the call is not
  // lost.
  ad.LoadAd(CreateAdRequest());
}

void AdController::ForgetAdmobInterstitial() {
  // Destroy needs the pointer, so it comes before the reset. The reset also lets
  // RequestAdmobInterstitial create a new ad.
  if (AdmobInterstitial) AdmobInterstitial->Destroy();
  AdmobInterstitial.reset();
}

void AdController::LoadIronSourceInterstitial() {
  if (!IronSource::isInterstitialReady()) IronSource::loadInterstitial();
}

void AdController::RequestAdmobRewardBasedVideo() {
  // The flag stays set from the request until the load fails or the video is rewarded or closed,
  // so repeated calls in between do not load again. The pointer is null until Start has run.
  if (IsRequestedAdmobRewardBasedVideo || !AdmobRewardBasedVideo) return;
  IsRequestedAdmobRewardBasedVideo = true;
  AdmobRewardBasedVideo->LoadAd(CreateAdRequest(), AdmobRewardID);
}

bool AdController::IsIronSourceInterstitialAvailable() const {
  return IronSource::isInterstitialReady();
}
bool AdController::IsIronSourceRewardVideoAvailable() const {
  return IronSource::isRewardedVideoAvailable();
}
bool AdController::AdmobInterstitialLoaded() const {
  // With no ad held this is false, so callers may call Show on the pointer after a true result
  // without a null check of their own.
  return AdmobInterstitial && AdmobInterstitial->IsLoaded();
}
bool AdController::AdmobVideoLoaded() const {
  return AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded();
}

void AdController::ValidateIntegration() { IronSource::validateIntegration(); }

// ---- interstitials ----

void AdController::ShowIronSourceInterstitial() {
  if (IsIronSourceInterstitialAvailable()) {
    IronSource::showInterstitial();
  } else if (AdmobInterstitialLoaded()) {
    AdmobInterstitial->Show();
  } else if (IsEnableOvalaInterstital) {
    ShowOvalaAd();
  } else {
    Log::Error("------- Interstital ads not ready to display");
  }
}

void AdController::ShowAdmobInterstitial() {
  // Same fallbacks as ShowIronSourceInterstitial but with AdMob first. When no network can serve,
  // this one ends without logging an error.
  if (AdmobInterstitialLoaded()) {
    AdmobInterstitial->Show();
  } else if (IsIronSourceInterstitialAvailable()) {
    ShowIronSourceInterstitial();
  } else if (IsEnableOvalaInterstital) {
    ShowOvalaAd();
  }
}

void AdController::ShowOvalaAd() {
  // A second call while a result is outstanding is ignored, as is one made before Ovala has an ad.
  if (IsOvalaAdRequested || !OvalaAds::IsReady()) return;
  // Set before the call: a result delivered inside it must not be overwritten afterwards.
  IsOvalaAdRequested = true;
  Ref<AdController> self(this);
  OvalaAds::Show([self](OvalaShowResult result) {
    if (self) self->OnOvalaInterstitialResult(result);
  });
}

void AdController::OnOvalaInterstitialResult(OvalaShowResult result) {
  // Cleared on every result, including a skip, or ShowOvalaAd would refuse from then on. Only a
  // failure goes on to the other networks, AdMob first.
  IsOvalaAdRequested = false;
  if (result != OvalaShowResult::Failed) return;
  if (AdmobInterstitialLoaded()) AdmobInterstitial->Show();
  else if (IsIronSourceInterstitialAvailable()) ShowIronSourceInterstitial();
  else Log::Error("-------- Ovala Ads Failed");
}

// ---- rewarded videos ----

void AdController::NoVideoReady(const char* toast) {
  // Tells the player and then the waiting AdManager that no video came. Without an AdManager both
  // are skipped.
  if (AdManager* m = AdManager::instance.get()) {
    m->ShowToast(toast);
    m->RewardVideoNotShown();
  }
}

void AdController::ShowIronSourceRewardVideo() {
  // Refused while another rewarded video is pending, before IsVideoRewarded is touched, so a
  // repeated tap cannot wipe a reward that the closed event has yet to report.
  if (IsRewardVideoRequested) return;
  // A video that closes without opening must not report the reward of the one before it.
  IsVideoRewarded = false;
  if (IsIronSourceRewardVideoAvailable()) {
    // Set before the show call, so that a failure reported inside it can clear the flag for good.
    IsRewardVideoRequested = true;
    IronSource::showRewardedVideo();
  } else if (AdmobVideoLoaded()) {
    IsRewardVideoRequested = true;
    AdmobRewardBasedVideo->Show();
  } else if (IsEnableOvalaReward) {
    ShowOvalaRewardedVideoAd();
  } else {
    NoVideoReady(kNotReadyToast);
  }
}

void AdController::ShowAdmobRewardBasedVideo() {
  if (IsRewardVideoRequested) return;
  IsVideoRewarded = false;  // as above
  // AdMob is tried first here, then IronSource, then Ovala if enabled. Only the order and the
  // toast differ from ShowIronSourceRewardVideo.
  if (AdmobVideoLoaded()) {
    IsRewardVideoRequested = true;
    AdmobRewardBasedVideo->Show();
  } else if (IsIronSourceRewardVideoAvailable()) {
    IsRewardVideoRequested = true;
    IronSource::showRewardedVideo();
  } else if (IsEnableOvalaReward) {
    ShowOvalaRewardedVideoAd();
  } else {
    NoVideoReady(kNotReadyToastAdmobFirst);
  }
}

void AdController::ShowOvalaRewardedVideoAd() {
  if (IsOvalaVideoRequested) return;
  // Set before the call: a result delivered inside it must not be overwritten afterwards.
  IsRewardVideoRequested = true;
  IsOvalaVideoRequested = true;
  Ref<AdController> self(this);
  OvalaAds::Show(OvalaPlacementId, [self](OvalaShowResult result) {
    if (self) self->OnOvalaRewardedResult(result);
  });
}

void AdController::OnOvalaRewardedResult(OvalaShowResult result) {
  // Both flags are cleared before AdManager hears the result, so a new video asked for from inside
  // its call is not turned away.
  IsRewardVideoRequested = false;
  IsOvalaVideoRequested = false;
  AdManager* m = AdManager::instance.get();
  switch (result) {
    case OvalaShowResult::Finished:
      // Ovala gives its outcome in one result, so this path reports directly and does not use
      // IsVideoRewarded: finished counts as watched, skipped does not.
      if (m) m->VideoWatchedSuccessfully(true);
      break;
    case OvalaShowResult::Skipped:
      if (m) m->VideoWatchedSuccessfully(false);
      break;
    case OvalaShowResult::Failed:
      if (IsIronSourceRewardVideoAvailable()) IronSource::showRewardedVideo();
      else if (AdmobVideoLoaded()) AdmobRewardBasedVideo->Show();
      else NoVideoReady(kNotReadyToast);
      break;
  }
}

void AdController::OnAdmobVideoOpening() { IsVideoRewarded = false; }

void AdController::OnAdmobVideoRewarded(const std::string& type, double amount) {
  Log::Infof("------- AdMob video rewarded: {} {}", type, amount);
  RequestCount = 0;
  // Only recorded here; AdManager is told when the video closes.
  IsVideoRewarded = true;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
}

void AdController::OnAdmobVideoClosed() {
  if (AdManager* m = AdManager::instance.get()) m->VideoWatchedSuccessfully(IsVideoRewarded);
  RequestCount = 0;
  // Must be cleared before the request below, which would otherwise return at its first check and
  // leave no next video loading.
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  RequestAdmobRewardBasedVideo();
}

void AdController::OnAdmobVideoFailedToLoad(const std::string& message) {
  Log::Infof("------- AdMob video failed to load: {}", message);
  IsRequestedAdmobRewardBasedVideo = false;
  // A failure while the count is 0 requests the video again and then sets the count to 1. Later
  // failures just clear the request flag, until a reward or a close puts the count back to 0.
  if (RequestCount == 0) {
    RequestAdmobRewardBasedVideo();
    RequestCount = 1;
  }
}

void AdController::OnIronSourceVideoOpened() { IsVideoRewarded = false; }

void AdController::OnIronSourceVideoRewarded(const std::string& placement) {
  Log::Infof("------- IronSource video rewarded: {}", placement);
  IsRewardVideoRequested = false;
  IsVideoRewarded = true;
}

void AdController::OnIronSourceVideoClosed() {
  // Cleared before AdManager is told, so it can ask for another video from within that call.
  IsRewardVideoRequested = false;
  if (AdManager* m = AdManager::instance.get()) m->VideoWatchedSuccessfully(IsVideoRewarded);
}

void AdController::OnIronSourceVideoShowFailed(const std::string& error) {
  Log::Infof("------- IronSource video show failed: {}", error);
  // No close event follows a failed show: without clearing the flag here every later rewarded
  // video would stop at its first check for the rest of the run.
  IsRewardVideoRequested = false;
  NoVideoReady(kNotReadyToast);
}

void AdController::ResetStatics() { instance.reset(); }

}  // namespace overhill
