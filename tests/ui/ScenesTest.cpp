#include "platform/widgets/Image.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/RectTransform.h"
#include "progress/LevelSelectionHandler.h"
#include "ui/ScreenFixture.h"
#include "ui/PageIndex.h"
#include "ui/UIHandlerBase.h"
#include "ui/UiHandler.h"

namespace overhill {
namespace {

class ScenesTest : public test::ScreenFixture {};

// The real menu scene and the real game pages, from start-up to the game scene's HUD.
TEST_F(ScenesTest, StartupOpensTheMenuAndItsButtonsLeadIntoTheGame) {
  const auto game = profileDir / "MainGame.json";
  std::ofstream(game) << R"({"version": 1, "objects": [{"prefab": "prefabs/GamePages.json"}]})";
  SceneManager::SetBuildList({{"Startup", "scenes/Startup.json"},
                              {"Menu", "scenes/Menu.json"},
                              {"MainGame", game.string()}});
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");  // a player who has had the gift
  SceneManager::LoadNow(0);
  // The feeds and the advert's picture they name answer in the first frame, which loads the
  // menu at its end.
  Step(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Menu");
  StepSeconds(0.5f);
  EXPECT_TRUE(GameObject::Find("MainMenu")->activeSelf());
  EXPECT_EQ(GameObject::Find("Coins")->transform().Find("Value")->gameObject()->GetComponent<Text>()->text, "+0");

  ASSERT_TRUE(PointerRouter::ClickByName("StartGame"));
  StepSeconds(2);  // four groups of 0.4 s leave the page up for 1.8 s
  EXPECT_TRUE(GameObject::Find("LevelSelection")->activeSelf());
  EXPECT_FALSE(GameObject::Find("MainMenu")->activeSelf());
  EXPECT_FALSE(PointerRouter::ClickByName("Level2"));  // padlocked
  ASSERT_TRUE(PointerRouter::ClickByName("Level1"));
  StepSeconds(1.5f);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 0);
  EXPECT_TRUE(GameObject::Find("Garage")->activeSelf());
  StepSeconds(2.5f);  // the garage fades in from black
  // The rating bars grow from the left, showing the vehicle on show (RACER: speed 0.5).
  auto* speed = GameObject::Find("Garage")->transform().Find("Stats/SpeedBar/Speed")->gameObject()->GetComponent<Image>();
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(speed->fillAmount(), 0.5f);

  ASSERT_TRUE(PointerRouter::ClickByName("PlayGame"));
  Step(3);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainGame");
  EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr);
  StepSeconds(1);
  EXPECT_TRUE(GameObject::Find("InGame")->activeSelf());
  EXPECT_TRUE(PointerRouter::FindByName("PauseGame"));
}

// The save-point banner of a continued run rests between the clock and the road, where it
// hides neither the car (drawn about the screen's middle) nor the rival's gap under the clock.
TEST_F(ScenesTest, TheSavePointBannerRestsBetweenTheClockAndTheRoad) {
  const auto game = profileDir / "MainGame.json";
  std::ofstream(game) << R"({"version": 1, "objects": [{"prefab": "prefabs/GamePages.json"}]})";
  SceneManager::SetBuildList({{"MainGame", game.string()}});
  SceneManager::LoadNow(0);
  Step(1);
  auto* handler = dynamic_cast<UiHandler*>(UIHandlerBase::Instance.get());
  ASSERT_NE(handler, nullptr);
  handler->SavePointPresentation();
  StepSeconds(0.7f);  // dropped in, not yet fading
  GameObject* banner = handler->savePoint.get();
  ASSERT_TRUE(banner->activeInHierarchy());
  const auto place = RectTransform::CanvasRectOf(banner);
  EXPECT_GT(place.min.y, 100) << "over the car";
  EXPECT_LT(place.max.y, 280) << "over the rival's gap";
}

// The corner pieces of a menu page (the coins label, the services row) leave with the page
// rather than standing still until it switches off and then vanishing at once.
TEST_F(ScenesTest, APagesCornerPiecesLeaveAndComeBackWithIt) {
  struct Case {
    int page;
    const char* leaveBy;
    std::vector<std::string> pieces;
  };
  for (const Case& c : {Case{MenuPage::MainMenu, "Settings", {"Coins", "Services"}},
                        Case{MenuPage::LevelSelection, "Back", {"Coins"}}}) {
    SCOPED_TRACE(c.leaveBy);
    UIHandlerBase::StartPageIndex = c.page;
    SceneManager::SetBuildList({{"Menu", "scenes/Menu.json"}});
    SceneManager::LoadNow(0);
    StepSeconds(2.5f);
    GameObject* page = UIHandlerBase::Instance->pages[c.page].get();
    auto piece = [&](const std::string& name) { return page->transform().Find(name); };
    auto opacity = [&](const std::string& name) {
      return piece(name)->gameObject()->GetComponentInChildren<Graphic>()->alpha();
    };
    std::vector<float> restY;
    for (const std::string& name : c.pieces) {
      restY.push_back(piece(name)->localPosition().y);
      EXPECT_FLOAT_EQ(opacity(name), 1) << name;
    }
    ASSERT_TRUE(PointerRouter::ClickByName(c.leaveBy));
    StepSeconds(0.6f);  // the top group is out; the page stays up a while longer
    ASSERT_TRUE(page->activeSelf());
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      EXPECT_GT(piece(c.pieces[i])->localPosition().y, restY[i] + 400) << c.pieces[i];
      EXPECT_LT(opacity(c.pieces[i]), 0.05f) << c.pieces[i];
    }
    UIHandlerBase::Instance->ShowPage(c.page);
    StepSeconds(2.5f);
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      EXPECT_NEAR(piece(c.pieces[i])->localPosition().y, restY[i], 1e-3f) << c.pieces[i];
      EXPECT_FLOAT_EQ(opacity(c.pieces[i]), 1) << c.pieces[i];
    }
  }
}

// With every level open the strip rests on the newest one; dragging it brings the first one
// into reach, and the drag itself chooses nothing.
TEST_F(ScenesTest, DraggingTheLevelStripReachesEveryUnlockedLevel) {
  PlayerPrefs::SetInt("challangesDone", 12);
  UIHandlerBase::StartPageIndex = MenuPage::LevelSelection;
  SceneManager::SetBuildList({{"Menu", "scenes/Menu.json"}});
  SceneManager::LoadNow(0);
  StepSeconds(2);  // the page is in and the strip has moved to the newest level
  auto centreOf = [](const char* name) {
    return RectTransform::CanvasRectOf(GameObject::Find(name)).center();
  };
  auto onScreen = [](const Vector2& p) { return std::abs(p.x) < 900 && std::abs(p.y) < 500; };
  ASSERT_TRUE(onScreen(centreOf("Level12")));
  ASSERT_FALSE(onScreen(centreOf("Level1")));

  for (int drag = 0; drag < 3; ++drag) {  // rightwards, more than the strip can go
    PointerRouter::Feed(true, {-900, 0});
    PointerRouter::Feed(true, {0, 0});
    PointerRouter::Feed(true, {900, 0});
    PointerRouter::Feed(false, {900, 0});
    Step(1);
  }
  EXPECT_EQ(GameObject::Find("Garage")->activeSelf(), false) << "a drag clicks no level";
  const Vector2 first = centreOf("Level1");
  ASSERT_TRUE(onScreen(first));
  EXPECT_GT(RectTransform::CanvasRectOf(GameObject::Find("Level1")).min.x, -961)
      << "the strip stops with its first level at the left edge";

  PointerRouter::Feed(true, first);
  PointerRouter::Feed(false, first);
  StepSeconds(0.5f);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 0);
  EXPECT_TRUE(GameObject::Find("Garage")->activeSelf());

  // A padlocked level still says which it is, on its padlock.
  Transform* lock = GameObject::Find("Level13")->transform().Find("lock");
  ASSERT_TRUE(lock->gameObject()->activeSelf());
  Transform* number = lock->Find("Number");
  ASSERT_NE(number, nullptr);
  EXPECT_TRUE(number->gameObject()->activeInHierarchy());
  EXPECT_EQ(number->gameObject()->GetComponent<Text>()->text, "13");
}

}  // namespace
}  // namespace overhill
