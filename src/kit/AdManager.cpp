/*
 * Runs the advert side of the game from start-up to the end of a rewarded video. Awake prepares
 * the addresses and installs the screen hooks; Start then chooses between the welcome gift and the
 * menu and sets both rotations to their first filled slot. Screens report their page to
 * RunActions, which loads adverts ahead on some pages and schedules ShowAd on others.
 * Interstitials and rewarded videos each keep their own list, slot and step counter. A show goes
 * to AdController for the network in the current slot and then moves the slot on, while a video's
 * outcome returns through VideoWatchedSuccessfully.
 */
#include "kit/AdManager.h"

#include <algorithm>

#include "kit/AdController.h"
#include "kit/CallbacksController.h"
#include "kit/KitKeys.h"
#include "kit/WelcomeGiftPage.h"
#include "platform/engine/FrameTimers.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/DeviceToast.h"
#include "platform/store/PlayerPrefs.h"
#include "ui/AdManagerLink.h"

namespace overhill {

namespace {
// Longest start-up wait for the menu advert's picture; after it the menu opens without one.
constexpr float kMenuWaitSeconds = 8;
constexpr float kFollowRewardDelay = 2;
// Used both to load the menu and to recognise it in OnSceneLoaded, so the two cannot drift apart.
constexpr int kMenuSceneIndex = 1;
}  // namespace

std::string AdManager::CategoryFeedPath(GameCategory category) {
  switch (category) {
    case GameCategory::Driving: return "/ads2018/Driving.xml";
    case GameCategory::Simulation: return "/ads2018/Simulation.xml";
    case GameCategory::Action: return "/ads2018/Action.xml";
    case GameCategory::Racing: return "/ads2018/Racing.xml";
    case GameCategory::Casual: return "/ads2018/Casual.xml";
    case GameCategory::Tapping: return "/ads2018/Tapping.xml";
    case GameCategory::Match3: return "/ads2018/Match3.xml";
    case GameCategory::Other: return "/ads2018/Innovative.xml";
  }
  // Reached only by a number outside the enumerators, which a cast or loaded data can produce.
  return "";
}

void AdManager::Visit(Fields& f) {
  // The strings are independent of the C++ names: renaming a member does not change the name it is
  // registered under.
  f("Loading", Loading)("Game_Category", Game_Category)("menuAdDelay", menuAdDelay)(
      "PopUpDelayTime", PopUpDelayTime)("WelcomeGiftReward", WelcomeGiftReward)(
      "RewardToWatchAnotherVideo", RewardToWatchAnotherVideo)("LcAdDelay", LcAdDelay)(
      "LfAdDelay", LfAdDelay)("PreLfAdDelay", PreLfAdDelay)("LsAdDelay", LsAdDelay)(
      "RateCoins", RateCoins)("ShareCoins", ShareCoins);
  f.Method("RequestAd", this, &AdManager::RequestAd);
  f.Method("ShowAd", this, &AdManager::ShowAd);
  f.Method("RequestRewardVideo", this, &AdManager::RequestRewardVideo);
  // The method takes a reward type as well, but a caller bound by name passes only the coins, so
  // the type is fixed here.
  f.Method("ShowRewardVideo", [this](int coins) { ShowRewardVideo(coins, RewardType::Coins); });
  f.Method("ShowMoreGames", this, &AdManager::ShowMoreGames);
  f.Method("ShowLeaderBoards", this, &AdManager::ShowLeaderBoards);
  f.Method("ShowAchievements", this, &AdManager::ShowAchievements);
  f.Method("ShareIT", this, &AdManager::ShareIT);
  f.Method("FacebookShare", this, &AdManager::FacebookShare);
  f.Method("YoutubeSubscribe", this, &AdManager::YoutubeSubscribe);
  f.Method("TwitterFollow", this, &AdManager::TwitterFollow);
  f.Method("FBLike", this, &AdManager::FBLike);
  f.Method("InstagramFollow", this, &AdManager::InstagramFollow);
  f.Method("ShowRatePopUp", this, &AdManager::ShowRatePopUp);
  f.Method("ShowSharePopUp", this, &AdManager::ShowSharePopUp);
}

void AdManager::Awake() {
  instance = this;
  // Makes the first advert due at time zero: with a delay of 90 the stored time is -90, and -90 +
  // 90 = 0.
  LastAdShownTime = static_cast<float>(-AdDelay);
  const std::string host = Settings::GetString("kit.configHost");
  AllCommonUrl = host + kCommonFeedPath;
  const int category = static_cast<int>(Game_Category);
  // The category is a registered field and may hold any number. Outside 0 to 7 the address stays
  // empty instead of becoming the bare host.
  MenuAdUrl = category >= 0 && category <= 7 ? host + CategoryFeedPath(Game_Category) : "";
  ShareUrl = Settings::GetString("kit.shareUrl");
  LinkScreens();
}

void AdManager::OnEnable() {
  // The handler captures this object, so the token must be kept for OnDisable to remove it.
  sceneLoadedToken_ = SceneManager::sceneLoaded().Add(
      [this](Scene scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void AdManager::OnDisable() {
  SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void AdManager::OnDestroy() {
  // Only the current instance takes the hooks down. An object that has been replaced leaves them
  // alone, as they serve its successor.
  if (instance.get() == this) {
    instance.reset();
    UnlinkScreens();
  }
}

void AdManager::Start() {
  if (GameObject* loading = Loading.get()) loading->SetActive(true);
  LoadFirstScene();
  // SessionCount holds the number of earlier runs, while the stored value already includes this
  // one: the first run reads 0 and stores 1.
  SessionCount = PlayerPrefs::GetInt(KitKeys::SessionCount, 0);
  PlayerPrefs::SetInt(KitKeys::SessionCount, SessionCount + 1);
  gameObject()->name = "AdManager";
  // Must come before any advert is shown, as it moves both slots from -1 to the first filled
  // entry. With the lists {1, 2, 3} that is slot 0, IronSource.
  SetInitialAdIndex();
}

// The screens reach the kit through these hooks, so that the game builds and plays without it.
void AdManager::LinkScreens() {
  // The hooks capture nothing and look the instance up on each call, so a call after the manager
  // has gone does nothing. The page arrives as a plain number and must match the values of
  // PageType.
  AdManagerLink::runActions = [](int page, int levelNo, int score) {
    if (AdManager* m = instance.get()) m->RunActions(static_cast<PageType>(page), levelNo, score);
  };
  AdManagerLink::showLCMoreGames = [] {
    if (AdManager* m = instance.get()) m->ShowLCMoreGames();
  };
  AdManagerLink::hideLCMoreGames = [] {
    if (AdManager* m = instance.get()) m->HideLCMoreGames();
  };
  AdManagerLink::showRewardVideo = [](std::function<void(bool)> callback) {
    // Without a manager the callback is discarded and never called, so a screen must not depend on
    // getting an answer.
    if (AdManager* m = instance.get()) m->ShowRewardVideoWithCallback(std::move(callback));
  };
  AdManagerLink::showToast = [](const std::string& text) {
    if (AdManager* m = instance.get()) m->ShowToast(text);
  };
  AdManagerLink::rewardVideoOnScreen = [] {
    AdManager* m = instance.get();
    // The mediation's flag misses the fallback videos of a failed Ovala Ads show; the screen
    // itself knows.
    const bool videoShown =
        AdScreen::isShowing() && AdScreen::kind() == AdScreen::Kind::RewardedVideo;
    return videoShown || (m && m->RewardVideoOnScreen());
  };
}

void AdManager::UnlinkScreens() { AdManagerLink::ResetStatics(); }

// ---- start-up ----

void AdManager::LoadFirstScene() {
  // The loading screen is hidden first so that it does not stay up with the welcome page; the path
  // to the menu turns it on again below.
  if (GameObject* loading = Loading.get()) loading->SetActive(false);
  if (!PlayerPrefs::HasKey(KitKeys::IsGotWelcomeGift)) {
    // Written before the page opens, so the gift is offered once even if the game is closed while
    // the page is up. A later call finds the key and goes on to the menu.
    PlayerPrefs::SetString(KitKeys::IsGotWelcomeGift, "true");
    if (WelcomeGiftPage* page = WelcomeGiftPage::instance.get()) {
      page->Open();
      return;
    }
    // Without the page there is nothing to wait for: the start goes on to the menu.
    Log::Warning("AdManager: no welcome-gift page in this scene; going on to the menu");
  }
  if (IsMenuLoaded) return;
  if (GameObject* loading = Loading.get()) loading->SetActive(true);
  // A picture that is already here opens the menu at once. Otherwise the timer starts, and another
  // call to OpenMenuScene may still open the menu sooner.
  OpenMenuScene(menuAdImg ? 0.0f : kMenuWaitSeconds, false);
}

// Returns an empty handle when the menu is opened directly, since no coroutine runs then.
// IsFromXml only reaches the log line.
CoroutineHandle AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  // With nothing to wait for the menu loads at the end of this frame: a wait of no time would
  // still hold the loading screen one frame more.
  if (waitTime <= 0) {
    OpenMenuSceneNow(IsFromXml);
    return {};
  }
  return StartCoroutine(OpenMenuSceneRoutine(waitTime, IsFromXml));
}

Coroutine AdManager::OpenMenuSceneRoutine(float waitTime, bool IsFromXml) {
  co_await WaitForSeconds{waitTime};
  OpenMenuSceneNow(IsFromXml);
}

void AdManager::OpenMenuSceneNow(bool IsFromXml) {
  // Several calls may be under way, such as the start-up timer and a direct call. The first to
  // arrive loads the scene and the others end here, so the menu is not loaded a second time over a
  // running game.
  if (IsMenuLoaded) return;
  Log::Errorf("---------- OpenMenuScene IsFromXml={}", IsFromXml ? "True" : "False");
  IsMenuLoaded = true;
  SceneManager::LoadScene(kMenuSceneIndex);
}

void AdManager::OnSceneLoaded(const Scene& scene, LoadSceneMode) {
  if (scene.buildIndex != kMenuSceneIndex) return;
  if (GameObject* loading = Loading.get()) loading->SetActive(false);
  // The flag is set only when the page is asked to open. If the picture is late for the first
  // menu, a later return to the menu can still show it.
  if (AdInPages[0] == 1 && menuAdImg && !IsMenuAdOpened) {
    Log::Info("------- menu advert opened");
    OpenMenuAdPage();
    IsMenuAdOpened = true;
  }
}

// ---- page actions ----

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
  const FrameTimers::Scope timer("advert actions");
  Log::Errorf("------- RunActions page {} level {} score {}", static_cast<int>(CurrentPage),
              LvlNo, score);
  // Slot n of AdInPages switches its page on by holding n + 1. The defaults {1, 0, 0, 4, 0, 6}
  // enable the menu advert, LC and LF, and leave LvlSelection, Upgrade and PreLF without one.
  switch (CurrentPage) {
    case PageType::Menu:
      CheckAutoSignIn();
      // Loads ahead for the pages that follow: the menu prepares for LvlSelection and Upgrade, and
      // InGame below prepares for LC, PreLF and LF.
      if (AdInPages[1] == 2 || AdInPages[2] == 3) RequestAd();
      RequestRewardVideo();
      break;
    case PageType::LvlSelection:
      RequestRewardVideo();
      if (AdInPages[1] == 2) Invoke("ShowAd", [this] { ShowAd(); }, LsAdDelay);
      break;
    case PageType::Upgrade:
      RequestRewardVideo();
      if (AdInPages[2] == 3) Invoke("ShowAd", [this] { ShowAd(); }, LsAdDelay);
      break;
    case PageType::InGame:
      RequestRewardVideo();
      if (AdInPages[3] == 4 || AdInPages[4] == 5 || AdInPages[5] == 6) RequestAd();
      break;
    case PageType::LC:
      CheckAndDisplayPopUp(LvlNo);
      if (AdInPages[3] == 4) Invoke("ShowAd", [this] { ShowAd(); }, LcAdDelay);
      UnlockAchievements(LvlNo);
      if (score > 0) SubmitScore(score);
      break;
    case PageType::LF:
      if (AdInPages[5] == 6) Invoke("ShowAd", [this] { ShowAd(); }, LfAdDelay);
      break;
    case PageType::PreLF:
      // LF may schedule its own ShowAd soon after this one; whichever runs second is refused by
      // the AdDelay check unless the delay has passed.
      if (AdInPages[4] == 5) Invoke("ShowAd", [this] { ShowAd(); }, PreLfAdDelay);
      break;
  }
}

void AdManager::RequestAd() {
  if (!isWifi_OR_Data_Availble()) return;
  // Drops a request still pending, so repeated page reports leave one timer and not several.
  CancelInvoke("RequestAdWithDelay");
  const double due = static_cast<double>(LastAdShownTime) + AdDelay;
  const double now = GameClock();
  // Waits half of the remaining time, so that loading starts before the advert may be shown. Shown
  // at 100 with a delay of 90, it is due at 190; a request at 130 has 60 seconds left and loads at
  // 160.
  if (now < due)
    Invoke("RequestAdWithDelay", [this] { RequestAdWithDelay(); },
           static_cast<float>((due - now) * 0.5));
  else
    RequestAdWithDelay();
}

double AdManager::GameClock() {
  // Read as the stored show time is kept (32 bits), so that a time compared with itself is
  // equal and not a rounding later.
  return static_cast<float>(Time::time);
}

namespace {
// The code in a rotation slot, or the empty code for a slot outside the list (a feed may have
// replaced the list with a shorter one since the slot was chosen).
int CodeAt(const std::vector<int>& list, int slot) {
  return slot >= 0 && slot < static_cast<int>(list.size()) ? list[slot] : AdManager::kEmptySlot;
}
bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void AdManager::RequestAdWithDelay() {
  AdController* ads = AdController::instance.get();
  if (!ads) return;
  const int cur = CodeAt(RotationAdsList, AdIndexAtRAdsList);
  if (RotationAdsList.size() > 1 && RotationAdsList[1] != kEmptySlot && cur == kAdMob)
    ads->RequestAdmobInterstitial();
  if (!RotationAdsList.empty() && RotationAdsList[0] != kEmptySlot && cur == kIronSource)
    ads->LoadIronSourceInterstitial();
  // Ovala Ads is enabled by being anywhere in the list, whereas the two networks above are loaded
  // only on their turn.
  if (Contains(RotationAdsList, kOvalaAds)) ads->IsEnableOvalaInterstital = true;
}

void AdManager::RequestRewardVideo() {
  AdController* ads = AdController::instance.get();
  if (!ads) return;
  for (int code : RotationVideoAdsList)
    if (code == kAdMob) ads->RequestAdmobRewardBasedVideo();
  if (Contains(RotationVideoAdsList, kOvalaAds)) ads->IsEnableOvalaReward = true;
}

void AdManager::ShowAd() {
  // A refused call changes neither the time nor the slot, so the network keeps its turn.
  if (AdIndexAtRAdsList < 0 || RotationAdsList.empty() ||
      GameClock() < static_cast<double>(LastAdShownTime) + AdDelay) {
    Log::Error("------- Wait for addelay or Ads Not Activated");
    return;
  }
  AdController* ads = AdController::instance.get();
  switch (CodeAt(RotationAdsList, AdIndexAtRAdsList)) {
    case kIronSource:
      if (ads) ads->ShowIronSourceInterstitial();
      break;
    case kAdMob:
      if (ads) ads->ShowAdmobInterstitial();
      break;
    case kOvalaAds:
      if (ads) ads->ShowOvalaAd();
      break;
    default:
      Log::Error("----------- Ads Not Activated");
      break;
  }
  // From here the turn counts as used, whether or not the network had an advert: the delay starts
  // again and the next slot comes up.
  LastAdShownTime = static_cast<float>(GameClock());
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  // Checked before the two fields are written, or the video on screen would end with the coins and
  // type of this refused request.
  if (RewardVideoOnScreen()) {
    Log::Error("------- a rewarded video is already on screen");
    return;
  }
  VideoRewardCoins = coins;
  VideoRewardType = type;
  // No caller waits: an earlier callback that never had its outcome must not take this one's.
  ShowRewardVideoWithCallback(nullptr);
}

bool AdManager::RewardVideoOnScreen() const {
  AdController* ads = AdController::instance.get();
  return ads && ads->IsRewardVideoRequested;
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback,
                                            Ref<Component> owner) {
  AdController* ads = AdController::instance.get();
  // While a video is on screen the request is refused and the waiting caller kept: replacing
  // it would hand that video's outcome to a caller whose own video never started.
  if (RewardVideoOnScreen()) {
    Log::Error("------- a rewarded video is already on screen");
    return;
  }
  // Stored before the network is called, so that the outcome or a report of no video finds the
  // right caller.
  RewardSuccessEvent = std::move(SuccessCallback);
  // Remembered separately because an owner that was destroyed and an owner that was never given
  // both read as empty.
  rewardHasOwner_ = static_cast<bool>(owner);
  rewardOwner_ = owner;
  const int slot = AdIndexAtVideoRAdsList;
  if (slot < 0 || RotationVideoAdsList.empty()) {
    RewardVideoNotShown();
    return;
  }
  switch (CodeAt(RotationVideoAdsList, slot)) {
    case kIronSource:
      if (ads) ads->ShowIronSourceRewardVideo();
      else RewardVideoNotShown();
      break;
    case kAdMob:
      if (ads) ads->ShowAdmobRewardBasedVideo();
      else RewardVideoNotShown();
      break;
    case kOvalaAds:
      if (ads) ads->ShowOvalaRewardedVideoAd();
      else RewardVideoNotShown();
      break;
    default:
      RewardVideoNotShown();
      break;
  }
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (RewardSuccessEvent) {
    // Moved out and cleared before the call, so a callback that asks for another video can store a
    // new one without this function wiping it.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    const bool ownerGone = rewardHasOwner_ && !rewardOwner_;
    rewardOwner_.reset();
    rewardHasOwner_ = false;
    // The outcome ends here and is not passed to CallbacksController, which serves only videos
    // started without a callback.
    if (ownerGone) {
      Log::Info("------- rewarded video ended; its caller is gone");
      return;
    }
    callback(isRewarded);
    return;
  }
  CallbacksController::VideoRewardCallback(isRewarded);
}

void AdManager::RewardVideoNotShown() {
  RewardSuccessEvent = nullptr;
  rewardOwner_.reset();
  rewardHasOwner_ = false;
}

// ---- rotation ----

void AdManager::Advance(const std::vector<int>& list, int& slot, int& steps) {
  const int n = static_cast<int>(list.size());
  if (n == 0) {
    slot = -1;
    return;
  }
  // The counter belongs to the caller and must be zero on entry for empty slots to be skipped.
  // From slot 0 of {1, 0, 3} the first step lands on the empty slot and the second on code 3; a
  // counter left at 3 would stop on the empty one.
  do {
    ++steps;
    // Also brings back a slot left beyond the end by a shorter list: slot 4 in a list of two goes
    // to 0.
    slot = slot + 1 >= n || slot + 1 < 0 ? 0 : slot + 1;
  } while (list[slot] == kEmptySlot && steps < 3);
}

void AdManager::SetInitialAdIndex() {
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
}

void AdManager::setNextInterstitialAdIndex() {
  Advance(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

void AdManager::setNextVideoAdIndex() {
  Advance(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

// ---- rate and share ----

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
  const bool online = isWifi_OR_Data_Availble();
  // At most one page is scheduled per level, and rating goes first. A level in both lists asks for
  // a rating until IsRated changes, and only then for sharing. The result tells that a page was
  // scheduled, not that it opened.
  if (online && std::find(RatingPopInLevels.begin(), RatingPopInLevels.end(), LvlNo) !=
                    RatingPopInLevels.end() &&
      PlayerPrefs::GetString(KitKeys::IsRated, "false") == "false") {
    Invoke("ShowRatePopUp", [this] { ShowRatePopUp(); }, PopUpDelayTime);
    return true;
  }
  if (online && std::find(SharingPopInLevels.begin(), SharingPopInLevels.end(), LvlNo) !=
                    SharingPopInLevels.end() &&
      PlayerPrefs::GetString(KitKeys::IsFBShared, "false") == "false") {
    Invoke("ShowSharePopUp", [this] { ShowSharePopUp(); }, PopUpDelayTime);
    return true;
  }
  return false;
}

bool AdManager::isWifi_OR_Data_Availble() const {
  return Application::internetReachability() != NetworkReachability::NotReachable;
}

// ---- rewards and sharing ----

CoroutineHandle AdManager::AddCoinsWithDelay(float waitTime, int coins,
                                             RewardDescType TypeofDesc) {
  return StartCoroutine(AddCoinsRoutine(waitTime, coins, TypeofDesc));
}

Coroutine AdManager::AddCoinsRoutine(float waitTime, int coins, RewardDescType TypeofDesc) {
  co_await WaitForSeconds{waitTime};
  CallbacksController::AddCoins(coins, TypeofDesc, RewardType::Coins);
}

void AdManager::FacebookShare(int rewardCoins) {
  CallPlugin("FBShare", ShareUrl);
  // The coins are timed from the call; no answer from the plugin is awaited.
  if (rewardCoins > 0) AddCoinsWithDelay(kFollowRewardDelay, rewardCoins, RewardDescType::Sharing);
}

void AdManager::ShareIT() {
  // Sends the enumerator's number as text, here "2", so renumbering RewardDescType changes what
  // the plugin receives.
  CallPlugin("shareIt", std::to_string(static_cast<int>(RewardDescType::Sharing)));
}

void AdManager::Follow(const std::string& settingKey, const char* usedKey, int rewardCoins) {
  Application::OpenURL(Settings::GetString(settingKey));
  // The key is written but not read here, so each call with a positive reward schedules coins.
  PlayerPrefs::SetString(usedKey, "true");
  if (rewardCoins > 0) AddCoinsWithDelay(kFollowRewardDelay, rewardCoins, RewardDescType::Sharing);
}

void AdManager::YoutubeSubscribe(int rewardCoins) {
  Follow("kit.youtubeUrl", KitKeys::YoutubeUsed, rewardCoins);
}
void AdManager::TwitterFollow(int rewardCoins) {
  Follow("kit.twitterUrl", KitKeys::TwitterUsed, rewardCoins);
}
void AdManager::FBLike(int rewardCoins) {
  Follow("kit.facebookUrl", KitKeys::FacebookUsed, rewardCoins);
}
void AdManager::InstagramFollow(int rewardCoins) {
  Follow("kit.instagramUrl", KitKeys::InstagramUsed, rewardCoins);
}

// ---- forwarding ----

void AdManager::ResetStatics() { instance.reset(); }

}  // namespace overhill
