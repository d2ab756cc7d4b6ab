// The game's own start-up scene with the bundled feeds: the reader, the menu advert and the
// more-games strip as the scene wires them, from the pictures' arrival to their showing.
#include <fstream>

#include "KitFeedFixture.h"
#include "kit/LCMoreGames.h"
#include "kit/MenuAdPage.h"
#include "platform/widgets/Image.h"
#include "ui/AdManagerLink.h"

namespace overhill::test {
namespace {

class PromotionScenesTest : public KitFeedFixture {
 protected:
  void SetUp() override {
    KitFeedFixture::SetUp();
    KitServicesLink::ResetStatics();
    const auto menu = profileDir / "Menu.json";
    std::ofstream(menu) << R"({"version": 1, "objects": []})";
    SceneManager::SetBuildList({{"Startup", SceneLoader::AssetPath("scenes/Startup.json")},
                                {"Menu", menu.string()}, {"MainGame", menu.string()}});
  }
};

TEST_F(PromotionScenesTest, TheBundledPicturesReachTheScenesAdvertAndStrip) {
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");  // a returning player
  SceneManager::LoadNow(0);
  ASSERT_TRUE(XMLReader::instance && MenuAdPage::instance && LCMoreGames::instance);
  LCMoreGames& strip = *LCMoreGames::instance;
  for (int i = 0; i < 30 && !strip.IsCreatedMGList; ++i) Step();
  ASSERT_TRUE(strip.IsCreatedMGList);
  const AdManager& ad = *AdManager::instance;
  ASSERT_EQ(ad.MgImgList.size(), 4u);
  ASSERT_EQ(strip.MGList.size(), 10u);
  for (std::size_t i = 0; i < 4; ++i) {
    const Image* picture = strip.MGList[i]->transform().Find("Picture")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(picture->picture, ad.MgImgList[i]) << "entry " << i;
  }
  ASSERT_TRUE(ad.menuAdImg);
  EXPECT_EQ(MenuAdPage::instance->MenuAdImg->picture, ad.menuAdImg);

  // The advert's arrival opened the menu at once; the advert shows a second later, once.
  Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_FALSE(MenuAdPage::instance->gameObject()->activeSelf());
  StepSeconds(1.1f);
  EXPECT_TRUE(MenuAdPage::instance->gameObject()->activeSelf());
  MenuAdPage::instance->Close();

  // The level-complete page's report shows the strip with the first game.
  AdManagerLink::ShowLCMoreGames();
  EXPECT_TRUE(strip.gameObject()->activeInHierarchy());
  EXPECT_TRUE(strip.MGList[0]->activeSelf());
  AdManagerLink::HideLCMoreGames();
  EXPECT_FALSE(strip.gameObject()->activeSelf());
}

// A script may press PLAY under the advert (it clicks by name, through overlays): the advert,
// shown or still waiting out its delay, stays behind with the menu.
TEST_F(PromotionScenesTest, TheMenuAdvertGoesWithTheMenuScene) {
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  SceneManager::LoadNow(0);
  for (int i = 0; i < 30 && SceneManager::GetActiveScene().name != "Menu"; ++i) Step();
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Menu");
  GameObject& advert = *MenuAdPage::instance->gameObject();
  const auto leaveFor = [this](const char* scene) {
    SceneManager::LoadScene(scene);
    Step();
    ASSERT_EQ(SceneManager::GetActiveScene().name, scene);
  };
  StepSeconds(1.5f);
  ASSERT_TRUE(advert.activeSelf());
  leaveFor("MainGame");
  EXPECT_FALSE(advert.activeSelf()) << "shown when the menu went";

  leaveFor("Menu");
  MenuAdPage::instance->Open();  // and the menu goes before its delay is out
  StepSeconds(0.5f);
  leaveFor("MainGame");
  StepSeconds(2);
  EXPECT_FALSE(advert.activeSelf()) << "waiting when the menu went";
}

}  // namespace
}  // namespace overhill::test
