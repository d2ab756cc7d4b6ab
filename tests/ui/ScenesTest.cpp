#include "platform/widgets/PointerRouter.h"
#include "progress/LevelSelectionHandler.h"
#include "ui/ScreenFixture.h"
#include "ui/UIHandlerBase.h"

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
  SceneManager::LoadNow(0);
  Step(3);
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

  ASSERT_TRUE(PointerRouter::ClickByName("PlayGame"));
  Step(3);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainGame");
  EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr);
  StepSeconds(1);
  EXPECT_TRUE(GameObject::Find("InGame")->activeSelf());
  EXPECT_TRUE(PointerRouter::FindByName("PauseGame"));
}

}  // namespace
}  // namespace overhill
