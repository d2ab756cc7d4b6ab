// Presses that come while an animated page is still on its way out, on the real menu scene and
// the real game pages: whatever the timing, the screen ends with a page whose buttons work.
#include <fstream>

#include "platform/widgets/PointerRouter.h"
#include "progress/LevelSelectionHandler.h"
#include "ui/PageIndex.h"
#include "ui/ScreenFixture.h"
#include "ui/UIBase.h"
#include "ui/UIHandlerBase.h"

namespace overhill {
namespace {

class QuickPresses : public test::ScreenFixture {
 protected:
  void LoadMenu(int startPage) {
    UIHandlerBase::StartPageIndex = startPage;
    SceneManager::SetBuildList({{"Menu", "scenes/Menu.json"}});
    SceneManager::LoadNow(0);
    StepSeconds(2.5f);  // the first page is in
  }
  void LoadGamePages() {
    const auto game = profileDir / "MainGame.json";
    std::ofstream(game) << R"({"version": 1, "objects": [{"prefab": "prefabs/GamePages.json"}]})";
    SceneManager::SetBuildList({{"MainGame", game.string()}});
    UIHandlerBase::StartPageIndex = GamePage::InGame;
    SceneManager::LoadNow(0);
    StepSeconds(1);
  }
  // A page by its name: "MainMenu" is MenuCanvas/Pages/MainMenu, "Pause" GameCanvas/Pages/Pause.
  static GameObject* Page(const std::string& page) {
    for (const char* canvas : {"MenuCanvas", "GameCanvas"})
      if (GameObject* root = GameObject::Find(canvas))
        if (Transform* t = root->transform().Find("Pages/" + page)) return t->gameObject();
    return nullptr;
  }
  static bool Active(const std::string& page) { return Page(page) && Page(page)->activeSelf(); }
  static bool Clickable(const char* name) { return PointerRouter::FindByName(name) != nullptr; }
};

TEST_F(QuickPresses, BackFromCreditsWhileTheMainMenuIsStillLeavingBringsItBack) {
  LoadMenu(MenuPage::MainMenu);
  ASSERT_TRUE(PointerRouter::ClickByName("Credits"));
  StepSeconds(1.2f);  // the main menu's exit lasts 1.8 s
  ASSERT_TRUE(PointerRouter::ClickByName("Back"));
  StepSeconds(3);
  EXPECT_TRUE(Active("MainMenu"));
  EXPECT_FALSE(Active("Credits"));
  EXPECT_TRUE(Clickable("Settings"));
  ASSERT_TRUE(PointerRouter::ClickByName("StartGame"));
  StepSeconds(3);
  EXPECT_TRUE(Active("LevelSelection"));
  EXPECT_FALSE(Active("MainMenu"));
}

TEST_F(QuickPresses, ASecondPressOnALeavingPageIsNotTaken) {
  LoadMenu(MenuPage::LevelSelection);
  ASSERT_TRUE(PointerRouter::ClickByName("Level1"));
  StepSeconds(0.2f);
  EXPECT_FALSE(PointerRouter::ClickByName("Level1")) << "the level page is on its way out";
  StepSeconds(3);
  EXPECT_TRUE(Active("Garage"));
  EXPECT_FALSE(Active("LevelSelection"));
  EXPECT_TRUE(Clickable("PlayGame"));
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 0);
}

TEST_F(QuickPresses, ResumeTwiceLeavesTheInGamePageAndItsPauseButton) {
  LoadGamePages();
  ASSERT_TRUE(PointerRouter::ClickByName("PauseGame"));
  Step(120);  // the clock stands still now; pages count real time
  ASSERT_TRUE(Active("Pause"));
  ASSERT_TRUE(PointerRouter::ClickByName("ResumeGame"));
  Step(5);  // 0.08 s
  PointerRouter::ClickByName("ResumeGame");
  Step(180);
  EXPECT_TRUE(Active("InGame"));
  EXPECT_FALSE(Active("Pause"));
  EXPECT_TRUE(Clickable("PauseGame"));
  EXPECT_EQ(Time::timeScale, 1);
}

// Shown again at any point of its exit, a page enters again: it stays up, in place and opaque.
TEST_F(QuickPresses, APageShownDuringItsExitEntersAgainInPlace) {
  LoadMenu(MenuPage::MainMenu);
  GameObject* start = GameObject::Find("StartGame");
  const Vector3 place = start->transform().localPosition();
  auto* handler = UIHandlerBase::Instance.get();
  for (float into : {0.f, 0.3f, 1.7f}) {
    SCOPED_TRACE(into);
    handler->ShowPage(MenuPage::Credits);
    StepSeconds(into);
    handler->ShowPage(MenuPage::MainMenu);
    StepSeconds(3);
    EXPECT_TRUE(Active("MainMenu"));
    EXPECT_FALSE(Page("MainMenu")->GetComponent<UIBase>()->exiting());
    EXPECT_NEAR(start->transform().localPosition().x, place.x, 1e-3f);
    EXPECT_NEAR(start->transform().localPosition().y, place.y, 1e-3f);
    EXPECT_TRUE(Clickable("StartGame"));
  }
}

}  // namespace
}  // namespace overhill
