// The start-up decision: the welcome gift on the very first start, the menu after the wait or
// as soon as the menu advert's picture is there, and the menu advert once per run.
#include "kit/KitKeys.h"
#include "kit/KitWorld.h"
#include "platform/widgets/PointerRouter.h"
#include "progress/StoreManager.h"

namespace overhill::test {
namespace {

class StartupDecisionTest : public KitWorld {
 protected:
  std::string Scene() const { return SceneManager::GetActiveScene().name; }
  static PictureRef SomePicture() {
    return std::make_shared<Picture>(2, 2, std::vector<std::uint8_t>(16, 255));
  }
};

TEST_F(StartupDecisionTest, FirstStartOffersTheGiftAndWaitsForTheClaim) {
  Start();
  EXPECT_EQ(PlayerPrefs::GetInt(KitKeys::SessionCount), 1);
  EXPECT_EQ(Manager().SessionCount, 0);
  // The key is stored when the gift is offered, so quitting now does not offer it again.
  EXPECT_EQ(PlayerPrefs::GetString(KitKeys::IsGotWelcomeGift), "true");
  ASSERT_TRUE(WelcomeGiftPage::instance->isShowing());
  EXPECT_FALSE(GameObject::Find("Loading")->activeSelf());
  StepSeconds(20);
  EXPECT_EQ(Scene(), "Startup");  // no menu until the gift is claimed

  ASSERT_TRUE(PointerRouter::ClickByName("claimBtnClick"));
  EXPECT_FALSE(PointerRouter::ClickByName("claimBtnClick"));  // gone: a second touch pays nothing
  EXPECT_EQ(StoreManager::GetCoins(), 500);
  EXPECT_EQ(DeviceToast::History(), std::vector<std::string>{"500 Coins added"});
  EXPECT_FALSE(CoinsAddedPopUp::instance->gameObject()->activeSelf());  // the gift has no pop-up
  EXPECT_TRUE(GameObject::Find("Loading")->activeSelf());
  StepSeconds(7.9f);
  EXPECT_EQ(Scene(), "Startup");
  StepSeconds(0.2f);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_TRUE(Manager().IsMenuLoaded);
  EXPECT_FALSE(Manager().IsMenuAdOpened);  // no advert picture arrived
}

TEST_F(StartupDecisionTest, SecondStartGoesStraightToTheMenuWait) {
  ReturningPlayer();
  PlayerPrefs::SetInt(KitKeys::SessionCount, 4);
  Start();
  EXPECT_EQ(Manager().SessionCount, 4);
  EXPECT_EQ(PlayerPrefs::GetInt(KitKeys::SessionCount), 5);
  EXPECT_FALSE(WelcomeGiftPage::instance->isShowing());
  EXPECT_TRUE(GameObject::Find("Loading")->activeSelf());
  StepSeconds(6.9f);  // 8 seconds from the start, one of them already gone
  EXPECT_EQ(Scene(), "Startup");
  StepSeconds(0.2f);
  EXPECT_EQ(Scene(), "Menu");
  // The kit lives on in the menu.
  ASSERT_TRUE(AdManager::instance);
  EXPECT_TRUE(AdController::instance);
  EXPECT_TRUE(CoinsAddedPopUp::instance);
}

TEST_F(StartupDecisionTest, MenuAdvertArrivingAtThreeSecondsOpensTheMenuAtOnceAndShowsOnce) {
  ReturningPlayer();
  Start();
  StepSeconds(2);
  // What the feed reader does when the picture has downloaded.
  Manager().menuAdImg = SomePicture();
  Manager().OpenMenuScene(0, true);
  Step(2);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_TRUE(Manager().IsMenuAdOpened);
  EXPECT_FALSE(GameObject::Find("Loading"));
  // The 8-second wait still finishes, and opens nothing more.
  StepSeconds(6);
  EXPECT_EQ(Scene(), "Menu");
  // Back from the game: the menu loads again, the advert does not show again.
  SceneManager::LoadScene(1);
  Step(2);
  const auto count = [&](const std::string& start) {
    int n = 0;
    for (const auto& line : logLines()) n += line.rfind(start, 0) == 0;
    return n;
  };
  EXPECT_EQ(count("---------- OpenMenuScene"), 1);
  EXPECT_EQ(count("------- menu advert opened"), 1);
}

TEST_F(StartupDecisionTest, APictureThatIsAlreadyThereOpensTheMenuWithoutTheWait) {
  ReturningPlayer();
  SceneManager::LoadNow(0);
  AdManager::instance->menuAdImg = SomePicture();
  Step(3);
  EXPECT_EQ(Scene(), "Menu");
}

}  // namespace
}  // namespace overhill::test
