#pragma once
// Puts the three advertising networks (AdMob, IronSource, Ovala Ads) behind one set of
// operations: initialises them, preloads adverts on request, shows the advert of the network
// the scheduler chose and falls back to another when that one has nothing ready. For rewarded
// videos it tracks whether a video is on screen and whether it earned its reward, and reports
// the outcome to AdManager::VideoWatchedSuccessfully. One object of the start-up scene, kept
// for the whole run and reached through instance.
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/sdk/AdMobAdRequest.h"
#include "platform/sdk/OvalaAds.h"

namespace overhill {

class AdMobInterstitialAd;
class AdMobRewardBasedVideoAd;

class AdController : public Behaviour {
  OVERHILL_COMPONENT(AdController)
 public:
  // ---- fields, in declaration order ----
  std::shared_ptr<AdMobInterstitialAd> AdmobInterstitial;
  AdMobRewardBasedVideoAd* AdmobRewardBasedVideo = nullptr;
  std::string AdmobAdUnitID;
  std::string AdmobRewardID;
  std::string OvalaGameID;
  std::string IronSourceID;
  std::string OvalaPlacementId;
  static inline Ref<AdController> instance;
  bool IsOvalaVideoRequested = false;
  bool IsOvalaAdRequested = false;
  bool IsRequestedAdmobRewardBasedVideo = false;
  bool IsRewardVideoRequested = false;
  bool IsVideoRewarded = false;
  bool IsEnableOvalaInterstital = false;
  bool IsEnableOvalaReward = false;
  int RequestCount = 0;

  AdController();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void RequestAdmobInterstitial();
  void LoadIronSourceInterstitial();
  void RequestAdmobRewardBasedVideo();
  void ShowIronSourceInterstitial();
  void ShowAdmobInterstitial();
  void ShowOvalaAd();
  void ShowIronSourceRewardVideo();
  void ShowAdmobRewardBasedVideo();
  void ShowOvalaRewardedVideoAd();
  bool IsIronSourceInterstitialAvailable() const;
  bool IsIronSourceRewardVideoAvailable() const;
  AdMobAdRequest CreateAdRequest() const;
  void ValidateIntegration();

  static void ResetStatics();

 private:
  bool AdmobInterstitialLoaded() const;
  bool AdmobVideoLoaded() const;
  void SubscribeAdmobVideo();
  void SubscribeIronSource();
  void UnsubscribeAll();
  void NoVideoReady(const char* toast);
  void OnOvalaInterstitialResult(OvalaShowResult result);
  void OnOvalaRewardedResult(OvalaShowResult result);
  void ForgetAdmobInterstitial();
  // AdMob rewarded-video events.
  void OnAdmobVideoOpening();
  void OnAdmobVideoRewarded(const std::string& type, double amount);
  void OnAdmobVideoClosed();
  void OnAdmobVideoFailedToLoad(const std::string& message);
  // IronSource rewarded-video events.
  void OnIronSourceVideoOpened();
  void OnIronSourceVideoRewarded(const std::string& placement);
  void OnIronSourceVideoClosed();
  void OnIronSourceVideoShowFailed(const std::string& error);

  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace overhill
