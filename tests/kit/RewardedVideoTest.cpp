// Rewarded videos through each entry point and each fallback: the network that shows, the
// outcome reported exactly once, and the paths that report nothing.
#include "kit/KitWorld.h"
#include "platform/sdk/SdkEventQueue.h"
#include "progress/StoreManager.h"
#include "ui/AdManagerLink.h"

namespace overhill::test {
namespace {

// One row of the route table. Each row puts a single network in the rotation, so any other network
// that shows was reached by fallback. toast is compared only when shows is empty.
struct Route {
  const char* name;
  int entry;  // the rotation's network code
  bool ironsource, admob, ovala;  // which networks have a video
  // Separate from having a video: in IronSourceNoneReady, Ovala has one but is switched off, so
  // nothing shows.
  bool ovalaEnabled;
  const char* shows;  // the network on screen, or "" for none
  const char* toast;  // the toast when none shows
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Route's namespace.
// Without it a failure prints the raw bytes of the struct.
void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

class RewardedRouteTest : public KitWorld, public ::testing::WithParamInterface<Route> {};

TEST_P(RewardedRouteTest, ShowsTheFirstReadyNetworkAndReportsOnce) {
  const Route& r = GetParam();
  // The answers are set before Start() and the AdMob request, so the first loads already meet
  // them.
  Answer("ironsource", "fill", r.ironsource);
  Answer("admob", "fill", r.admob);
  Answer("ovala", "fill", r.ovala);
  ReturningPlayer();
  Start();
  Ads().RequestAdmobRewardBasedVideo();
  Ads().IsEnableOvalaReward = r.ovalaEnabled;
  StepReal(1);
  // With a single entry, both passes of the loop below start from the network under test.
  Manager().RotationVideoAdsList = {r.entry};
  Manager().SetInitialAdIndex();

  // Both passes run in one world, so the second also proves that the first left no flag set that
  // would block a show, and that the network has a video again.
  for (bool toEnd : {true, false}) {
    SCOPED_TRACE(toEnd ? "watched to the end" : "closed early");
    Outcomes outcomes;
    // The toast history grows across both passes, so the check below counts from here.
    const auto toasts = DeviceToast::History().size();
    Manager().ShowRewardVideoWithCallback(outcomes.Callback());
    Step(2);
    if (!*r.shows) {
      EXPECT_FALSE(AdScreen::isShowing());
      // Called with no video up, so that an outcome reported late would still be caught by the
      // next check.
      WatchToEnd();
      EXPECT_TRUE(outcomes.got.empty());
      ASSERT_EQ(DeviceToast::History().size(), toasts + 1);
      EXPECT_EQ(DeviceToast::History().back(), r.toast);
      EXPECT_FALSE(Manager().RewardSuccessEvent);
      EXPECT_FALSE(Ads().IsRewardVideoRequested);
      continue;
    }
    ASSERT_TRUE(AdScreen::isShowing());
    EXPECT_EQ(AdScreen::network(), r.shows);
    EXPECT_EQ(AdScreen::kind(), AdScreen::Kind::RewardedVideo);
    EXPECT_TRUE(AdManagerLink::RewardVideoOnScreen()) << "what the continue offer waits behind";
    if (toEnd) {
      WatchToEnd();
    } else {
      StepReal(1);
      AdScreen::Close();
      StepReal(1);
    }
    // Comparing the whole list checks the value and the count together. The braces matter: {false}
    // is one element holding false, while parentheses would take false as a size of 0 and give an
    // empty list.
    EXPECT_EQ(outcomes.got, std::vector<bool>{toEnd});
    EXPECT_FALSE(Ads().IsRewardVideoRequested);
    EXPECT_FALSE(AdManagerLink::RewardVideoOnScreen());
    // Longer than a whole video, so after an early close a leftover end-of-video report would have
    // time to arrive and make the size 2.
    StepReal(AdScreen::videoSeconds() + 6);  // nothing more arrives later
    EXPECT_EQ(outcomes.got.size(), 1u);
  }
}

// The rows also fix the fallback order: from entry 1 AdMob is taken before Ovala when both have a
// video, and from entry 3 IronSource before AdMob. The toast for no video depends on the entry,
// since entry 2 has its own text with dashes. The names become test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Routes, RewardedRouteTest,
    ::testing::Values(
        Route{"IronSourceFirst", 1, true, true, true, true, "IronSource", ""},
        Route{"IronSourceThenAdMob", 1, false, true, true, true, "AdMob", ""},
        Route{"IronSourceThenOvala", 1, false, false, true, true, "Ovala Ads", ""},
        Route{"IronSourceNoneReady", 1, false, false, true, false, "", "Video not ready to display"},
        Route{"AdMobFirst", 2, true, true, true, true, "AdMob", ""},
        Route{"AdMobThenIronSource", 2, true, false, true, true, "IronSource", ""},
        Route{"AdMobThenOvala", 2, false, false, true, true, "Ovala Ads", ""},
        Route{"AdMobNoneReady", 2, false, false, false, false, "",
              "--------- Video not ready to display"},
        Route{"OvalaFirst", 3, true, true, true, true, "Ovala Ads", ""},
        Route{"OvalaFailedThenIronSource", 3, true, true, false, true, "IronSource", ""},
        Route{"OvalaFailedThenAdMob", 3, false, true, false, true, "AdMob", ""},
        Route{"OvalaFailedNoneReady", 3, false, false, false, true, "",
              "Video not ready to display"}),
    [](const auto& info) { return std::string(info.param.name); });

class RewardedVideoTest : public KitWorld {
 protected:
  // Leaves AdMob and IronSource each holding a loaded video. Answers that a test changes
  // afterwards affect only what the networks do from then on.
  void SetUp() override {
    KitWorld::SetUp();
    ReturningPlayer();
    Start();
    Ads().RequestAdmobRewardBasedVideo();
    StepReal(1);
  }
  // Limits where a request enters, not where it may end: the fallbacks to the other networks still
  // apply.
  void UseOnly(int code) {
    Manager().RotationVideoAdsList = {code};
    Manager().SetInitialAdIndex();
  }
};

TEST_F(RewardedVideoTest, ASecondRequestWhileOneIsOnScreenChangesNothing) {
  UseOnly(AdManager::kAdMob);
  Outcomes first, second;
  Manager().ShowRewardVideoWithCallback(first.Callback());
  Step(2);
  ASSERT_TRUE(AdScreen::isShowing());
  Manager().ShowRewardVideoWithCallback(second.Callback());
  // Goes past the manager straight to the controller, so the running video has to be protected
  // there as well.
  Ads().ShowAdmobRewardBasedVideo();
  WatchToEnd();
  EXPECT_EQ(first.got, std::vector<bool>{true});
  EXPECT_TRUE(second.got.empty());
}

TEST_F(RewardedVideoTest, ACallbackWithNoVideoDoesNotCatchTheNextVideosOutcome) {
  // Changed after the first loads, so the two videos already held can still be shown but are not
  // replaced.
  Answer("admob", "fill", false);
  Answer("ironsource", "fill", false);
  // Use up the two videos loaded at the start; neither network fills again.
  for (int code : {AdManager::kAdMob, AdManager::kIronSource}) {
    UseOnly(code);
    Manager().ShowRewardVideoWithCallback([](bool) {});
    Step(2);
    ASSERT_TRUE(AdScreen::isShowing());
    WatchToEnd();
  }
  Outcomes stale;
  // Ovala is enabled only further down, so no fallback is left for this request.
  Manager().ShowRewardVideoWithCallback(stale.Callback());  // nothing ready: a toast
  Step(2);
  EXPECT_FALSE(AdScreen::isShowing());
  // If the callback stayed registered here, the Ovala video below would report to it instead of
  // paying the coins.
  EXPECT_FALSE(Manager().RewardSuccessEvent);

  // The next video is for the default handler, which pays its coins.
  Ads().IsEnableOvalaReward = true;
  UseOnly(AdManager::kOvalaAds);
  Manager().ShowRewardVideo(30, AdManager::RewardType::Coins);
  Step(2);
  ASSERT_TRUE(AdScreen::isShowing());
  const int coins = StoreManager::GetCoins();
  WatchToEnd();
  EXPECT_TRUE(stale.got.empty());
  EXPECT_EQ(StoreManager::GetCoins(), coins + 30);
}

TEST_F(RewardedVideoTest, ACallbackWhoseObjectWasDestroyedIsDropped) {
  UseOnly(AdManager::kIronSource);
  GameObject* caller = GameObject::Create("Caller");
  auto* owner = caller->AddComponent<KeepAlive>();
  int calls = 0;
  // The second argument ties the callback to a component, so the manager can tell that its owner
  // has gone by the time the outcome arrives.
  Manager().ShowRewardVideoWithCallback([&calls](bool) { ++calls; }, Ref<Component>(owner));
  Step(2);
  ASSERT_TRUE(AdScreen::isShowing());
  Destroy(caller);
  const int coins = StoreManager::GetCoins();
  WatchToEnd();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(StoreManager::GetCoins(), coins);  // nor does the default handler take it
  EXPECT_FALSE(Manager().RewardSuccessEvent);
}

// With deliverInsideCall the failure arrives before the show call returns. A "requested" flag set
// after that call would then stay true with no answer left to clear it.
TEST_F(RewardedVideoTest, AnAnswerInsideTheCallIsNotOverwrittenByFlagsSetAfterIt) {
  Answer("ovala", "showFails", true);
  Answer("ironsource", "showFails", true);
  Answer("admob", "showFails", true);
  Ads().IsEnableOvalaReward = true;
  UseOnly(AdManager::kOvalaAds);
  SdkEventQueue::deliverInsideCall = true;  // as some client libraries do
  Manager().ShowRewardVideoWithCallback([](bool) {});
  // The second call shows whether the first left a lock behind: if it did, this request would be
  // ignored and the history would hold one toast instead of two.
  Manager().ShowRewardVideoWithCallback([](bool) {});
  // The switch is static, so it is put back before it can affect another test.
  SdkEventQueue::deliverInsideCall = false;
  EXPECT_FALSE(Ads().IsRewardVideoRequested);
  EXPECT_FALSE(Ads().IsOvalaVideoRequested);
  EXPECT_EQ(DeviceToast::History(),
            (std::vector<std::string>{"Video not ready to display", "Video not ready to display"}));
}

TEST_F(RewardedVideoTest, AShowFailureDoesNotLockLaterVideos) {
  struct Case {
    int network;
    const char* name;
    std::vector<std::string> toasts;  // what the player is told
    std::vector<bool> failedGot;      // what the caller of the failed show hears
  };
  // IronSource reports the failure and the kit says so; AdMob's video closes unwatched.
  const Case cases[] = {
      {AdManager::kIronSource, "ironsource", {"Video not ready to display"}, {}},
      {AdManager::kAdMob, "admob", {}, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole history is compared below, so toasts from the previous case must not remain.
    DeviceToast::ResetStatics();
    UseOnly(c.network);
    StepReal(1);  // the network has its video
    // Set only once the video is loaded, so it is the show that fails and not the load.
    Answer(c.name, "showFails", true);
    Outcomes failed;
    Manager().ShowRewardVideoWithCallback(failed.Callback());
    StepReal(1);
    EXPECT_FALSE(AdScreen::isShowing());
    EXPECT_FALSE(Ads().IsRewardVideoRequested);
    EXPECT_EQ(DeviceToast::History(), c.toasts);
    EXPECT_EQ(failed.got, c.failedGot);

    Answer(c.name, "showFails", false);
    Manager().RequestRewardVideo();
    StepReal(1);
    Outcomes next;
    Manager().ShowRewardVideoWithCallback(next.Callback());
    Step(2);
    ASSERT_TRUE(AdScreen::isShowing());
    WatchToEnd();
    EXPECT_EQ(next.got, std::vector<bool>{true});
    // Checked again after a successful video: the caller of the failed show must not receive the
    // later outcome.
    EXPECT_EQ(failed.got, c.failedGot);
  }
}

TEST_F(RewardedVideoTest, AnAdMobVideoClosedEarlyReportsFalseAndRequestsTheNext) {
  UseOnly(AdManager::kAdMob);
  Outcomes outcomes;
  Manager().ShowRewardVideoWithCallback(outcomes.Callback());
  Step(2);
  AdScreen::Close();
  // Long enough for the outcome to arrive, but short enough that the next load is still pending,
  // which is what the flag below shows. One more second completes it.
  StepReal(0.2f);
  EXPECT_EQ(outcomes.got, std::vector<bool>{false});
  EXPECT_TRUE(Ads().IsRequestedAdmobRewardBasedVideo);
  StepReal(1);
  EXPECT_TRUE(AdMobRewardBasedVideoAd::Instance().IsLoaded());
}

TEST_F(RewardedVideoTest, AFailedAdMobLoadIsRetriedOnce) {
  const auto failures = [&] {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test; the
    // resulting bool adds 0 or 1.
    for (const auto& line : logLines()) n += line.rfind("------- AdMob video failed to load", 0) == 0;
    return n;
  };
  UseOnly(AdManager::kAdMob);
  // The video loaded in SetUp can still be shown; the failure meets the loads that follow it.
  Answer("admob", "loadFails", true);
  Manager().ShowRewardVideoWithCallback([](bool) {});
  Step(2);
  WatchToEnd();  // the close asks for the next video
  StepReal(3);
  EXPECT_EQ(failures(), 2);  // the request and its one retry
  // Counts the retry and not the first request: two failures, but a count of 1.
  EXPECT_EQ(Ads().RequestCount, 1);
  Manager().RequestRewardVideo();  // the next page report asks again: no retry this time
  StepReal(3);
  EXPECT_EQ(failures(), 3);
  EXPECT_FALSE(Ads().IsRequestedAdmobRewardBasedVideo);
}

TEST_F(RewardedVideoTest, TheDefaultHandlerPaysOnlyCoinVideos) {
  using T = AdManager::RewardType;
  UseOnly(AdManager::kIronSource);
  struct Case {
    T type;
    int paid;
    const char* line;
  };
  // Each type is given the same 30, so a handler that ignored the type would pay in all three
  // passes. The log lines differ, so a line from an earlier pass cannot satisfy a later one.
  for (const Case c : {Case{T::Coins, 30, "----- Give 30 coins as reward"},
                       Case{T::DoubleCoins, 0, "----- Give Double coins as reward"},
                       Case{T::Resume, 0, "----- Resume Game play"}}) {
    SCOPED_TRACE(c.line);
    const int coins = StoreManager::GetCoins();
    Manager().ShowRewardVideo(30, c.type);
    Step(2);
    ASSERT_TRUE(AdScreen::isShowing());
    WatchToEnd();
    StepReal(1);  // IronSource loads its next video
    EXPECT_EQ(StoreManager::GetCoins(), coins + c.paid);
    EXPECT_TRUE(Logged(c.line));
  }
}

}  // namespace
}  // namespace overhill::test
