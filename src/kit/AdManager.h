#pragma once
// The hub of the advertising kit: its configuration (built-in defaults that the remote feeds
// overwrite), the start-up decision, the per-page advert actions, the rotation of the
// advertising networks, the end of every rewarded video, and the share, follow and
// forwarding operations that buttons and the other kit components call. One object of the
// start-up scene, kept for the whole run and reached through instance.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/Picture.h"

namespace overhill {

// A picture downloaded by the feed reader; none until it has arrived and decoded.
using PictureRef = std::shared_ptr<const Picture>;

class AdManager : public Behaviour {
  OVERHILL_COMPONENT(AdManager)
 public:
  enum class GameCategory { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4,
                            Tapping = 5, Match3 = 6, Other = 7 };
  enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5,
                        PreLF = 6 };
  enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3,
                          WatchVideoAgain = 4 };
  enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3,
                              Notification = 4, Other = 5 };
  // The caller waiting for a rewarded video; rewarded is true when it was watched to the end.
  using RewardVideoCallback = std::function<void(bool rewarded)>;

  // Codes of the advertising networks in the rotation lists.
  static constexpr int kEmptySlot = 0;
  static constexpr int kIronSource = 1;
  static constexpr int kAdMob = 2;
  static constexpr int kOvalaAds = 3;

  // The feed paths on the configuration host, by category.
  static constexpr const char* kCommonFeedPath = "/ads2018/allcomman.xml";
  static std::string CategoryFeedPath(GameCategory category);

  // ---- fields, in declaration order ----
  Ref<GameObject> Loading;
  GameCategory Game_Category = GameCategory::Driving;
  float menuAdDelay = 1;
  std::string AllCommonUrl;
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  std::string ShareUrl;
  bool IsMenuAdOpened = false;
  float PopUpDelayTime = 1;
  int SessionCount = 0;
  int AdIndexAtRAdsList = 0;
  int AdIndexAtVideoRAdsList = 0;
  int WelcomeGiftReward = 0;
  int RewardToWatchAnotherVideo = 0;
  std::string RateDesc;
  std::string ShareDesc;
  std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  int AdDelay = 90;
  float LcAdDelay = 0;
  float LfAdDelay = 0;
  float PreLfAdDelay = 0;
  float LsAdDelay = 0;
  int RateCoins = 0;
  int ShareCoins = 0;
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;
  float LastAdShownTime = -90;
  PictureRef menuAdImg;
  std::string MenuAdImgLink;
  std::string MenuAdLinkTo;
  std::string MgLink;
  std::string ExitLink;
  bool IsMenuLoaded = false;
  std::string MenuAdUrl;
  std::vector<PictureRef> MgImgList;
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
  static inline Ref<AdManager> instance;
  RewardVideoCallback RewardSuccessEvent;
  int RotationAdCheckCount = 0;
  int RotationVideoAdCheckCount = 0;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;

  // ---- page reports and adverts ----
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  void RequestAd();
  void RequestAdWithDelay();
  void ShowAd();
  void RequestRewardVideo();
  void ShowRewardVideo(int coins, RewardType type);
  // owner, when given, is the object the callback belongs to: once it is destroyed the
  // callback is dropped instead of called.
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback,
                                   Ref<Component> owner = nullptr);
  void VideoWatchedSuccessfully(bool isRewarded);
  // Told by the mediation layer when a rewarded-video request found nothing to show: no
  // outcome will come, so the waiting callback is dropped and cannot catch a later video's.
  void RewardVideoNotShown();
  void SetInitialAdIndex();
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  bool CheckAndDisplayPopUp(int LvlNo);
  bool isWifi_OR_Data_Availble() const;

  // ---- start-up and scenes ----
  void LoadFirstScene();
  CoroutineHandle OpenMenuScene(float waitTime, bool IsFromXml);

  // ---- rewards and sharing ----
  CoroutineHandle AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
  void FacebookShare(int rewardCoins);
  void ShareIT();
  void YoutubeSubscribe(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void FBLike(int rewardCoins);
  void InstagramFollow(int rewardCoins);

  // ---- forwarding ----
  void ShowToast(const std::string& msg);
  void SubmitScore(int score);
  void ShowLeaderBoards();
  void ShowAchievements();
  void UnlockAchievements(int LvlNo);
  void ShowMoreGames();
  void ShowSocialBtns();
  void HideSocialBtns();
  void ShowLCMoreGames();
  void HideLCMoreGames();
  void ShowRatePopUp();
  void ShowSharePopUp();

  static void ResetStatics();

 private:
  Coroutine OpenMenuSceneRoutine(float waitTime, bool IsFromXml);
  void OpenMenuSceneNow(bool IsFromXml);
  Coroutine AddCoinsRoutine(float waitTime, int coins, RewardDescType TypeofDesc);
  void OnSceneLoaded(const Scene& scene, LoadSceneMode mode);
  void Follow(const std::string& settingKey, const char* usedKey, int rewardCoins);
  // One advance of a rotation: skips empty slots, at most three steps in all.
  static void Advance(const std::vector<int>& list, int& slot, int& steps);
  void LinkScreens();
  void UnlinkScreens();
  bool RewardVideoOnScreen() const;
  static double GameClock();
  // The calls into the other kit and service components (AdManagerForwarding.cpp); each is
  // skipped with a log line while its component is not in the run.
  void CheckAutoSignIn();
  void OpenMenuAdPage();
  void CallPlugin(const char* method, const std::string& argument);

  EventToken sceneLoadedToken_ = 0;
  Ref<Component> rewardOwner_;
  bool rewardHasOwner_ = false;
};

}  // namespace overhill
