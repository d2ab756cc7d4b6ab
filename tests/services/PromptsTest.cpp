// The rate and share pages, the menu's rate button, and the social follow panel's rotation.
#include <gtest/gtest.h>

#include "platform/sdk/WebViewActivity.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "progress/StoreManager.h"
#include "services/RateBtnHandler.h"
#include "services/RatePage.h"
#include "services/ServicesWorld.h"
#include "services/SharePage.h"
#include "services/SocialBtnsController.h"

namespace overhill::test {
namespace {

// Each test makes the hub and then the services prefab before it touches the pages, since the
// pages are reached through their static instance pointers.
class PromptsTest : public ServicesWorld {
 protected:
  // Reads each star's own active flag, so the result doesn't depend on whether the page around it
  // is hidden. The order is that of FillStars, lowest star first.
  std::vector<bool> Lit() {
    std::vector<bool> lit;
    for (auto& star : RatePage::instance->FillStars) lit.push_back(star->activeSelf());
    return lit;
  }
  // The name must be a child of PopUp in the prefab, because the result of Find is used without a
  // null check.
  bool Shows(const char* name) { return Find(std::string("Services/Canvas/RatePage/PopUp/") + name)->activeSelf(); }
  // The handler goes on after the Button it shares the object with. The step gives it a frame, so
  // callers see the button in the state the handler has settled on.
  Button* MakeRateButton() {
    GameObject* go = GameObject::Create("RateBtn");
    Button* b = go->AddComponent<Button>();
    go->AddComponent<RateBtnHandler>();
    Step();
    return b;
  }
};

TEST_F(PromptsTest, StarsPickTheAnswerAndStayLitUntilThePageOpensAgain) {
  MakeHub();
  MakeServices();
  RatePage& page = *RatePage::instance;
  EXPECT_FALSE(page.gameObject()->activeSelf());  // hidden from the start
  page.Open();
  EXPECT_EQ(Lit(), std::vector<bool>(5, false));
  EXPECT_FALSE(Shows("RateClick"));
  EXPECT_FALSE(Shows("ThankYouClick"));
  // The cases run in order on one open page, so each lit list also holds what earlier clicks left.
  // Three stars light 1 to 3, five light the rest, and the later 2 changes only the answer. Four
  // or more stars lead to the rate button, three or fewer to thank-you, also for numbers outside 1
  // to 5.
  struct Case {
    int stars;
    std::vector<bool> lit;
    bool rate;  // else thank-you
  } cases[] = {{3, {1, 1, 1, 0, 0}, false}, {5, {1, 1, 1, 1, 1}, true},
               {2, {1, 1, 1, 1, 1}, false},   // higher stars are not hidden again
               {4, {1, 1, 1, 1, 1}, true},    {9, {1, 1, 1, 1, 1}, true},  // beyond the stars drawn
               {-1, {1, 1, 1, 1, 1}, false}};
  for (const auto& c : cases) {
    page.StarClick(c.stars);
    EXPECT_EQ(Lit(), c.lit) << c.stars;
    EXPECT_EQ(Shows("RateClick"), c.rate) << c.stars;
    EXPECT_EQ(Shows("ThankYouClick"), !c.rate) << c.stars;
  }
  // Opening is what clears the stars and both answers; the clicks before it never did.
  page.Open();
  EXPECT_EQ(Lit(), std::vector<bool>(5, false));
  EXPECT_FALSE(Shows("RateClick") || Shows("ThankYouClick"));
}

TEST_F(PromptsTest, ThreeStarsThenThankYouRatesWithoutStoreOrCoinsAndGreysTheRateButton) {
  // A reward other than zero gives the coin check below its meaning: a payment made by mistake
  // would show as 50.
  MakeHub()->RateCoins = 50;
  MakeServices();
  Button* rateButton = MakeRateButton();
  ASSERT_TRUE(rateButton->interactable);
  rateButton->onClick.Invoke();  // the menu's rate button opens the page through the hub
  ASSERT_TRUE(RatePage::instance->gameObject()->activeSelf());
  RatePage::instance->StarClick(3);
  RatePage::instance->ThankYouClick();
  // Three seconds is longer than the two-second delay of the paying path, so a late payment would
  // have arrived by now.
  StepSeconds(3);
  EXPECT_EQ(PlayerPrefs::GetString("IsRated"), "true");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_FALSE(rateButton->interactable);
  EXPECT_FALSE(RatePage::instance->gameObject()->activeSelf());
}

TEST_F(PromptsTest, FourStarsThenRateOpensTheStoreAndPaysTwoSecondsLater) {
  for (int coins : {50, 0}) {
    // Restart keeps the profile, so the rating and the coins of the first round must be cleared
    // separately. Otherwise the 50 coins paid there could still be counted in the round with 0.
    Restart();
    PlayerPrefs::DeleteAll();
    StoreManager::ResetStatics();
    MakeHub()->RateCoins = coins;
    MakeServices();
    RatePage::instance->Open();
    RatePage::instance->StarClick(4);
    RatePage::instance->RateClick();
    // Comparing the whole list also proves that the store was opened just once.
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=" + Application::identifier()}));
    EXPECT_EQ(PlayerPrefs::GetString("IsRated"), "true");
    // The two steps bracket the delay: nothing at 1.9 seconds, the full reward at 2.1.
    StepSeconds(1.9f);
    EXPECT_EQ(StoreManager::GetCoins(), 0) << coins;
    StepSeconds(0.2f);
    EXPECT_EQ(StoreManager::GetCoins(), coins) << coins;
  }
}

TEST_F(PromptsTest, ARateButtonAfterRatingIsGreyAndTakesNoClick) {
  // Stored before the button exists, so the handler meets the rating at its start and not through
  // a click on the page.
  PlayerPrefs::SetString("IsRated", "true");
  MakeHub();
  MakeServices();
  Button* rateButton = MakeRateButton();
  EXPECT_FALSE(rateButton->interactable);
  // Raises the click event directly, without a pointer press, and the page must still stay hidden.
  rateButton->onClick.Invoke();
  EXPECT_FALSE(RatePage::instance->gameObject()->activeSelf());
}

TEST_F(PromptsTest, TheShareCloseButtonGrowsInOnlyAfterTwoAndAHalfSeconds) {
  MakeHub();
  MakeServices();
  SharePage::instance->Open();
  GameObject* close = SharePage::instance->CloseBtn.get();
  EXPECT_EQ(close->transform().localScale().x, 0);
  // Just short of the delay the scale is still exactly zero. One second more, 3.4 in all, is
  // enough for the growth to finish.
  StepSeconds(2.4f);
  EXPECT_EQ(close->transform().localScale().x, 0);
  StepSeconds(1.0f);
  EXPECT_NEAR(close->transform().localScale().x, 1, 1e-3);
  // Opened again while it grows: it starts from nothing once more and ends at its own size.
  SharePage::instance->Open();
  EXPECT_EQ(close->transform().localScale().x, 0);
  StepSeconds(3.1f);
  EXPECT_NEAR(close->transform().localScale().x, 1, 1e-3);
}

TEST_F(PromptsTest, SharingRecordsHandsTheLinkToThePluginAndPaysTwoSecondsLater) {
  MakeHub()->ShareCoins = 40;
  MakeServices();
  SharePage::instance->Open();
  SharePage::instance->ShareClick();
  EXPECT_EQ(PlayerPrefs::GetString("IsFBShared"), "true");
  // Only the latest plugin call is compared, so calls made while the world was set up don't
  // matter.
  EXPECT_EQ(WebViewActivity::Calls().back(), "FBShare");
  // The page is already hidden while the reward is pending, so the payment must not depend on the
  // page staying active.
  EXPECT_FALSE(SharePage::instance->gameObject()->activeSelf());
  StepSeconds(1.9f);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(StoreManager::GetCoins(), 40);
}

class SocialTest : public ServicesWorld {
 protected:
  // Joins the names of all visible buttons without a separator. Two shown at once would give
  // "FacebookYoutube" and fail the comparison, and none gives an empty string.
  std::string Showing() {
    std::string shown;
    auto& s = *SocialBtnsController::instance;
    for (auto [name, b] : {std::pair{"Facebook", s.FacebookBtn.get()}, {"Youtube", s.YoutubeBtn.get()},
                           {"Twitter", s.TwitterBtn.get()}, {"Instagram", s.InstagramBtn.get()}})
      if (b->activeSelf()) shown += name;
    return shown;
  }
};

TEST_F(SocialTest, ThePanelRotatesThroughTheNetworksNotUsedYet) {
  // The stored number is where the search starts: 0 Facebook, 1 Youtube, 2 Twitter, 3 Instagram.
  // Used networks are skipped, and the index after the one shown is stored. With the first two
  // used and 0 stored, the search passes 0 and 1, shows Twitter at 2 and stores 3. If all are
  // used, nothing shows and the number stays as it was.
  struct Case {
    const char* what;
    std::vector<const char*> used;
    int stored;
    std::string shows;
    int storedAfter;
  } cases[] = {
      {"fresh install", {}, 0, "Facebook", 1},
      {"Facebook and YouTube used", {"FacebookUsed", "YoutubeUsed"}, 0, "Twitter", 3},
      {"only Instagram left", {"FacebookUsed", "YoutubeUsed", "TwitterUsed"}, 1, "Instagram", 4},
      {"all used", {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"}, 2, "", 2},
      {"a stored 4 is read as 0", {}, 4, "Facebook", 1},
      {"a stored index out of range reads as 0", {}, 77, "Facebook", 1},
      {"a negative stored index reads as 0", {"FacebookUsed"}, -3, "Youtube", 2},
  };
  for (const auto& c : cases) {
    Restart();
    // The profile outlives Restart, so used marks from the previous case would otherwise carry
    // over. The new values are stored before the hub and the prefab are made.
    PlayerPrefs::DeleteAll();
    for (const char* key : c.used) PlayerPrefs::SetString(key, "true");
    PlayerPrefs::SetInt("ScocialBtnType", c.stored);
    MakeHub();
    MakeServices();
    AdManager::instance->ShowSocialBtns();
    EXPECT_EQ(Showing(), c.shows) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("ScocialBtnType"), c.storedAfter) << c.what;
  }
}

TEST_F(SocialTest, FollowingShowsTheNextNetworkAndPaysLater) {
  MakeHub();
  MakeServices();
  AdManager::instance->ShowSocialBtns();
  ASSERT_EQ(Showing(), "Facebook");
  SocialBtnsController::instance->FacebookBtnClick();
  EXPECT_EQ(PlayerPrefs::GetString("FacebookUsed"), "true");
  // Showing Facebook had stored 1, so the search after the click starts at Youtube and leaves 2.
  EXPECT_EQ(Showing(), "Youtube");
  EXPECT_EQ(PlayerPrefs::GetInt("ScocialBtnType"), 2);
  EXPECT_EQ(opened.size(), 1u);
  StepSeconds(3);
  EXPECT_EQ(StoreManager::GetCoins(), SocialBtnsController::instance->FBRewardCoins);
}

// The comparison is case-sensitive: "TRUE" leaves all four networks unused, so the first one is
// shown.
TEST_F(SocialTest, OnlyTheTextTrueCountsAsUsedSoTheSearchAlwaysEnds) {
  for (const char* key : {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"})
    PlayerPrefs::SetString(key, "TRUE");
  MakeHub();
  MakeServices();
  AdManager::instance->ShowSocialBtns();
  EXPECT_EQ(Showing(), "Facebook");
}

}  // namespace
}  // namespace overhill::test
