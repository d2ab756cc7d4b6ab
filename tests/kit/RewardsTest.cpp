// Rewards: what each kind pays, the reward pop-up's texts and animation, and the toasts in order.
#include "kit/CallbacksController.h"
#include "kit/KitWorld.h"
#include "platform/widgets/PointerRouter.h"
#include "progress/StoreManager.h"

namespace overhill::test {
namespace {

using Desc = AdManager::RewardDescType;
using Type = AdManager::RewardType;

// ReturningPlayer() must come before Start(): a first start would offer the welcome gift, and the
// tests here begin with no coins and no page in the way.
class RewardsTest : public KitWorld {
 protected:
  void SetUp() override {
    KitWorld::SetUp();
    ReturningPlayer();
    Start();
  }
  // Dereferences the instance unchecked, so it is valid only after Start(). The pop-up is hidden
  // by deactivating its object, which leaves its texts readable while it is closed.
  static CoinsAddedPopUp& PopUp() { return *CoinsAddedPopUp::instance; }
  static bool PopUpShown() { return PopUp().gameObject()->activeSelf(); }
  static std::string DescText() { return PopUp().Desc->text; }
  static std::string AmountText() { return PopUp().RewardDesc->text; }
};

TEST_F(RewardsTest, ARatingRewardArrivesTwoSecondsLaterWithItsThanks) {
  Manager().AddCoinsWithDelay(2, 50, Desc::Rating);
  StepSeconds(1.9f);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_FALSE(PopUpShown());
  // 1.9 + 0.2 = 2.1 seconds, just past the delay of 2.
  StepSeconds(0.2f);
  EXPECT_EQ(StoreManager::GetCoins(), 50);
  EXPECT_EQ(DeviceToast::History(), std::vector<std::string>{"50 Coins added"});
  ASSERT_TRUE(PopUpShown());
  EXPECT_EQ(DescText(), "Thank you for Rating!");
  EXPECT_EQ(AmountText(), "Your reward 50 Coins");
}

TEST_F(RewardsTest, EachKindOfRewardHasItsThankYouLine) {
  const std::string sceneText = DescText();
  struct Case {
    Desc desc;
    Type type;
    bool popUp;
    std::string line;  // after a WatchVideo reward, so "unchanged" is visible
  };
  // Notification and Other clear the line, while WelcomeGift as a description leaves the previous
  // one standing. The last two rows show that the type alone can suppress the pop-up, although the
  // coins are still paid.
  const Case cases[] = {
      {Desc::WatchVideo, Type::Coins, true, "Thank you for Watching!"},
      {Desc::Sharing, Type::Coins, true, "Thank you for Sharing!"},
      {Desc::Rating, Type::Coins, true, "Thank you for Rating!"},
      {Desc::Notification, Type::Coins, true, ""},
      {Desc::Other, Type::Coins, true, ""},
      {Desc::WelcomeGift, Type::Coins, true, "Thank you for Watching!"},
      {Desc::WatchVideo, Type::WelcomeGift, false, ""},
      {Desc::WatchVideo, Type::WatchVideoAgain, false, ""},
  };
  for (const Case& c : cases) {
    // Description and type packed into one number to identify the row: description 2 with type 1
    // reads 21.
    SCOPED_TRACE(static_cast<int>(c.desc) * 10 + static_cast<int>(c.type));
    // Opening writes a known line and closing hides the pop-up again, so each row starts from the
    // same text and a pop-up that appears was opened by AddCoins.
    PopUp().Open(1, Desc::WatchVideo);
    PopUp().Close();
    const int coins = StoreManager::GetCoins();
    CallbacksController::AddCoins(15, c.desc, c.type);
    EXPECT_EQ(StoreManager::GetCoins(), coins + 15);
    EXPECT_EQ(PopUpShown(), c.popUp);
    if (c.popUp) {
      EXPECT_EQ(DescText(), c.line);
      EXPECT_EQ(AmountText(), "Your reward 15 Coins");
    }
  }
  EXPECT_FALSE(sceneText.empty());
}

// An amount of zero is not treated as "no reward": only the toast depends on it.
TEST_F(RewardsTest, ZeroCoinsStillThankButShowNoToast) {
  CallbacksController::AddCoins(0, Desc::Sharing, Type::Coins);
  EXPECT_TRUE(PopUpShown());
  EXPECT_EQ(AmountText(), "Your reward 0 Coins");
  EXPECT_TRUE(DeviceToast::History().empty());
}

TEST_F(RewardsTest, ThePopUpSlidesInAndItsCloseButtonGrowsInLate) {
  CallbacksController::AddCoins(10, Desc::WatchVideo, Type::Coins);
  GameObject* panel = PopUp().PopUp.get();
  GameObject* close = PopUp().CloseBtn.get();
  // Checked without a step in between, so the start position and the zero scale must be set during
  // the call itself, or the panel would flash in place for a frame.
  EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 1000);
  EXPECT_FLOAT_EQ(close->transform().localScale().x, 0);
  StepReal(0.5f);
  EXPECT_NEAR(panel->transform().localPosition().y, 0, 1e-3);
  // Now 2.0 seconds after opening, and 3.2 after the next step, so the button's growth must begin
  // after the first check and end by the second.
  StepReal(1.5f);
  EXPECT_FLOAT_EQ(close->transform().localScale().x, 0);  // out of reach for 2.5 seconds
  StepReal(1.2f);
  EXPECT_NEAR(close->transform().localScale().x, 1, 1e-3);
  // Opening again while it shows restarts both.
  CallbacksController::AddCoins(10, Desc::Rating, Type::Coins);
  EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 1000);
  EXPECT_FLOAT_EQ(close->transform().localScale().x, 0);
  ASSERT_TRUE(PointerRouter::ClickByName("Close"));
  EXPECT_FALSE(PopUpShown());
}

TEST_F(RewardsTest, WatchingAnotherVideoPaysAndToastsThreeTimesInOrder) {
  CallbacksController::AddCoins(10, Desc::WatchVideo, Type::Coins);
  const int coins = StoreManager::GetCoins();
  const auto toasts = DeviceToast::History().size();
  ASSERT_TRUE(PointerRouter::ClickByName("WatchVideoClick"));
  Step(2);
  ASSERT_TRUE(AdScreen::isShowing());
  WatchToEnd();
  EXPECT_EQ(StoreManager::GetCoins(), coins + 20);
  // Skips the toasts of the first reward, leaving only those of the second video.
  const std::vector<std::string> shown(DeviceToast::History().begin() + toasts,
                                       DeviceToast::History().end());
  // The last two differ only in the capital C, so the order is visible only through an exact
  // comparison.
  EXPECT_EQ(shown, (std::vector<std::string>{"20 Coins added", "20 coins added successfully",
                                             "20 Coins added successfully"}));
  EXPECT_FALSE(PopUpShown());
}

TEST_F(RewardsTest, AnotherVideoClosedEarlyOrNotReadyLeavesThePopUpOpen) {
  CallbacksController::AddCoins(10, Desc::WatchVideo, Type::Coins);
  const int coins = StoreManager::GetCoins();
  ASSERT_TRUE(PointerRouter::ClickByName("WatchVideoClick"));
  Step(2);
  AdScreen::Close();
  StepReal(0.5f);
  EXPECT_TRUE(PopUpShown());

  // 0 is none of the network codes, so the request does not even reach a fallback.
  Manager().RotationVideoAdsList = {0};  // nothing to show
  Manager().SetInitialAdIndex();
  ASSERT_TRUE(PointerRouter::ClickByName("WatchVideoClick"));
  WatchToEnd();
  EXPECT_TRUE(PopUpShown());
  // One check covers both attempts: neither the early close nor the missing video paid anything.
  EXPECT_EQ(StoreManager::GetCoins(), coins);
}

}  // namespace
}  // namespace overhill::test
