// What each page report sets going, the spacing of interstitials and the rotation of networks.
#include "kit/KitWorld.h"

namespace overhill::test {
namespace {

using Page = AdManager::PageType;

class PageActionsTest : public KitWorld {
 protected:
  void SetUp() override {
    KitWorld::SetUp();
    ReturningPlayer();
    Start();
  }
  // Clears what the page reports leave behind, so that each case shows only its own.
  void Forget() {
    Manager().CancelInvoke();
    Ads().IsEnableOvalaInterstital = false;
    Ads().IsEnableOvalaReward = false;
  }
  int Count(const std::string& start) const {
    int n = 0;
    for (const auto& line : logLines()) n += line.rfind(start, 0) == 0;
    return n;
  }
};

TEST_F(PageActionsTest, EachPagePreloadsAndSchedulesAsItsSwitchesSay) {
  struct Case {
    std::array<int, 6> pages;
    Page page;
    bool requestsAd;     // an interstitial is preloaded
    bool requestsVideo;  // rewarded videos are preloaded
    bool schedulesShow;  // "ShowAd" runs after the page's delay
  };
  const std::array<int, 6> all{1, 2, 3, 4, 5, 6};
  const std::array<int, 6> defaults{1, 0, 0, 4, 0, 6};
  const Case cases[] = {
      {all, Page::Menu, true, true, false},
      {all, Page::LvlSelection, false, true, true},
      {all, Page::Upgrade, false, true, true},
      {all, Page::InGame, true, true, false},
      {all, Page::LC, false, false, true},
      {all, Page::LF, false, false, true},
      {all, Page::PreLF, false, false, true},
      {defaults, Page::Menu, false, true, false},
      {defaults, Page::LvlSelection, false, true, false},
      {defaults, Page::Upgrade, false, true, false},
      {defaults, Page::InGame, true, true, false},
      {defaults, Page::LC, false, false, true},
      {defaults, Page::LF, false, false, true},
      {defaults, Page::PreLF, false, false, false},
      // A switch holding another page's value is off.
      {{1, 3, 2, 5, 6, 4}, Page::InGame, false, true, false},
      {{1, 3, 2, 5, 6, 4}, Page::LC, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.page));
    SCOPED_TRACE(c.pages == all ? "all on" : c.pages == defaults ? "defaults" : "mixed");
    Forget();
    Manager().AdInPages = c.pages;
    Manager().RunActions(c.page, 3, 0);
    EXPECT_EQ(Ads().IsEnableOvalaInterstital, c.requestsAd);
    EXPECT_EQ(Ads().IsEnableOvalaReward, c.requestsVideo);
    EXPECT_EQ(Manager().IsInvoking("ShowAd"), c.schedulesShow);
  }
}

TEST_F(PageActionsTest, TwoLevelCompletionsSixtySecondsApartShowOneInterstitial) {
  Manager().RunActions(Page::InGame, 1, 0);  // preloads IronSource, the first slot
  StepReal(1);
  ASSERT_EQ(Manager().AdIndexAtRAdsList, 0);
  Manager().RunActions(Page::LC, 1, 120);
  StepSeconds(1.1f);
  ASSERT_TRUE(AdScreen::isShowing());
  EXPECT_EQ(AdScreen::network(), "IronSource");
  EXPECT_EQ(Manager().AdIndexAtRAdsList, 1);
  AdScreen::Close();
  StepSeconds(58.9f);

  Manager().RunActions(Page::InGame, 2, 0);
  Manager().RunActions(Page::LC, 2, 120);
  StepSeconds(1.1f);
  EXPECT_FALSE(AdScreen::isShowing());
  EXPECT_EQ(Count("------- Wait for addelay or Ads Not Activated"), 1);
  EXPECT_EQ(Manager().AdIndexAtRAdsList, 1);  // the held-back show does not advance
}

TEST_F(PageActionsTest, EmptySlotsAreSkippedAtMostThreeStepsAtATime) {
  Manager().RotationAdsList = {0, 0, 0, 2};
  Manager().AdDelay = 0;
  Manager().SetInitialAdIndex();
  EXPECT_EQ(Manager().AdIndexAtRAdsList, 2);  // three steps end on an empty slot
  Ads().RequestAdmobInterstitial();  // the scheduler never preloads AdMob from this list
  StepReal(1);

  const double before = Manager().LastAdShownTime;
  StepSeconds(1);
  Manager().ShowAd();  // the empty slot shows nothing but still starts a spacing interval
  EXPECT_FALSE(AdScreen::isShowing());
  EXPECT_EQ(Count("----------- Ads Not Activated"), 1);
  EXPECT_GT(Manager().LastAdShownTime, before);
  EXPECT_EQ(Manager().AdIndexAtRAdsList, 3);

  Manager().ShowAd();
  ASSERT_TRUE(AdScreen::isShowing());
  EXPECT_EQ(AdScreen::network(), "AdMob");
  EXPECT_EQ(Manager().AdIndexAtRAdsList, 2);  // wrapped to 0, on to 1 and 2
}

TEST_F(PageActionsTest, AdMobIsPreloadedOnlyWhileTheListsSecondSlotIsNotEmpty) {
  Manager().RotationAdsList = {2};
  Manager().SetInitialAdIndex();
  Manager().RunActions(Page::InGame, 1, 0);
  StepReal(1);
  EXPECT_FALSE(Ads().AdmobInterstitial);

  Manager().RotationAdsList = {1, 2};
  Manager().AdIndexAtRAdsList = 1;
  Manager().RequestAd();
  EXPECT_TRUE(Ads().AdmobInterstitial);
}

TEST_F(PageActionsTest, ARotationSlotBeyondAReplacedListShowsNothingAndMovesOn) {
  Manager().AdIndexAtRAdsList = 2;
  Manager().RotationAdsList = {2};  // a feed replaced the list, and its reading stopped there
  Manager().ShowAd();
  EXPECT_FALSE(AdScreen::isShowing());
  EXPECT_EQ(Manager().AdIndexAtRAdsList, 0);

  Manager().RotationAdsList.clear();
  Manager().setNextInterstitialAdIndex();  // nothing to divide by
  EXPECT_EQ(Manager().AdIndexAtRAdsList, -1);
  Manager().ShowAd();
  EXPECT_EQ(Count("------- Wait for addelay or Ads Not Activated"), 1);
}

TEST_F(PageActionsTest, RateBeforeShareAndNeitherOnceRatedOrOffline) {
  Manager().RatingPopInLevels = {5};
  Manager().SharingPopInLevels = {5, 6};
  EXPECT_TRUE(Manager().CheckAndDisplayPopUp(5));
  EXPECT_TRUE(Manager().IsInvoking("ShowRatePopUp"));
  EXPECT_FALSE(Manager().IsInvoking("ShowSharePopUp"));
  PlayerPrefs::SetString("IsRated", "true");
  EXPECT_TRUE(Manager().CheckAndDisplayPopUp(5));
  EXPECT_TRUE(Manager().IsInvoking("ShowSharePopUp"));
  EXPECT_FALSE(Manager().CheckAndDisplayPopUp(4));
  Manager().CancelInvoke();
  Application::SetOffline(true);
  EXPECT_FALSE(Manager().CheckAndDisplayPopUp(6));
  EXPECT_FALSE(Manager().IsInvoking());
  Application::SetOffline(false);
}

}  // namespace
}  // namespace overhill::test
