/*
 * Drives the vehicle garage and the level selection page through small scenes built as JSON. A
 * loader writes the objects, loads them as "Menu" and steps two frames; the tests then call the
 * handlers or click buttons, step again, and read labels, button states and stored preferences.
 * The selected vehicle, game mode and start page are static and outlive a scene load, and
 * preferences carry purchases and unlocked levels from one load to the next, so tests that loop
 * over cases clear or set what they depend on.
 */
#include "platform/tween/Animator.h"
#include <fstream>

#include "level/GameManager.h"
#include "platform/store/BoolArrayText.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/StoreManager.h"
#include "progress/UpgradeHandler.h"
#include "ui/ScreenFixture.h"
#include "ui/PageIndex.h"
#include "ui/UIHandlerBase.h"

namespace overhill {
namespace {

// The object names in the scene double as the references in the handler's fields, so a renamed
// object must change in both places.
class GarageTest : public test::ScreenFixture {
 protected:
  // A garage of `cars` vehicles with its buttons and labels, plus a page handler.
  UpgradeHandler* LoadGarage(int count = 13) {
    Json objects = Json::array();
    Json cars = Json::array();
    for (int i = 0; i < count; ++i) {
      const std::string name = "Car" + std::to_string(i);
      // Each vehicle starts at y = 1, the height the one on show lands on again, and its single
      // clip gives Next a "reset" trigger to fire.
      objects.push_back({{"name", name},
                         {"position", {0, 1, 0}},
                         {"components", {{{"type", "Animator"}, {"clips", {{{"trigger", "reset"}}}}}}}});
      cars.push_back(name);
    }
    for (const char* n : {"Speed", "Handling", "Suspension", "Black"})
      objects.push_back({{"name", n}, {"components", {{{"type", "Image"}}}}});
    for (const char* n : {"Price", "Name"})
      objects.push_back({{"name", n}, {"components", {{{"type", "Text"}}}}});
    for (const char* n : {"BuyChar", "PlayGame", "Prev", "Next"})
      objects.push_back({{"name", n}, {"components", {{{"type", "Button"}}}}});
    // Starts disabled, so a test that finds it enabled knows PlayGame turned it on.
    objects.push_back(
        {{"name", "Loading"}, {"components", {{{"type", "Canvas"}, {"enabled", false}}}}});
    objects.push_back({{"name", "Garage"},
                       {"components",
                        {{{"type", "UpgradeHandler"},
                          {"cars", cars},
                          {"stats", {"Speed", "Handling", "Suspension"}},
                          {"buyBtn", "BuyChar"},
                          {"playbtn", "PlayGame"},
                          {"priceTxt", "Price"},
                          {"carnameTxt", "Name"},
                          {"prevBtn", "Prev"},
                          {"nxtBtn", "Next"},
                          {"blackScreen", "Black"},
                          {"loadingPage", "Loading"}}}}});
    LoadScene("Menu", objects);
    Step(2);
    return UpgradeHandler::Instance.get();
  }
  std::string Label(const char* n) { return Object(n)->GetComponent<Text>()->text; }
  static float Y(const char* n) { return Object(n)->transform().localPosition().y; }
  static float Alpha(const char* n) { return Object(n)->GetComponent<Image>()->alpha(); }
  bool Interactable(const char* n) { return Object(n)->GetComponent<Button>()->interactable; }
  // Reads the flags back from the preference text rather than from the handler. The decoded result
  // is dereferenced unchecked, so a garage must have been loaded and have stored them first.
  std::vector<bool> Stored() {
    return *BoolArrayText::Decode(PlayerPrefs::GetString(GameEnums::charactersBought));
  }
};

TEST_F(GarageTest, FirstVisitShowsTheFirstVehicleOwnedAndStoresTheFlags) {
  UpgradeHandler* garage = LoadGarage();
  std::vector<bool> expected(13, false);
  expected[0] = true;
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(Label("Name"), "RACER");
  EXPECT_TRUE(Object("PlayGame")->activeSelf());
  EXPECT_FALSE(Object("BuyChar")->activeSelf());
  EXPECT_FALSE(Interactable("Prev"));
  EXPECT_TRUE(Interactable("Next"));
  for (int i = 0; i < 20; ++i) garage->Next();  // the last vehicle is the end
  Step(1);
  EXPECT_EQ(UpgradeHandler::selectedBike, 12);
  EXPECT_EQ(Label("Name"), "RAMBO");
  EXPECT_EQ(Label("Price"), "80000");
  EXPECT_FALSE(Interactable("Next"));
  EXPECT_FALSE(Object("PlayGame")->activeSelf());
}

TEST_F(GarageTest, BuyingNeedsTheFullPriceAndPaysOnceForTwoClicks) {
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  // Vehicle 1 costs 5000: one coin short buys nothing, the exact price leaves 0, and 12000 leaves
  // 7000.
  for (const Case c : {Case{4999, false, 4999}, Case{5000, true, 0}, Case{12000, true, 7000}}) {
    SCOPED_TRACE(c.coins);
    // Without this, the flag bought in one case would make the vehicle owned in the next.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(GameEnums::totalCoins, c.coins);
    UpgradeHandler* garage = LoadGarage();
    garage->Next();
    garage->BuyChar();
    // A second charge here would leave 2000 instead of 7000 in the last case.
    garage->BuyChar();  // the same frame: the unlock is still pending
    Step(2);
    EXPECT_EQ(StoreManager::GetCoins(), c.left);
    EXPECT_EQ(Object("PlayGame")->activeSelf(), c.bought);
    EXPECT_EQ(Stored()[1], c.bought);
    garage->BuyChar();  // owned now (or still unaffordable): nothing more is paid
    Step(1);
    EXPECT_EQ(StoreManager::GetCoins(), c.left);
    // The next visit opens on the newest owned vehicle.
    LoadGarage();
    EXPECT_EQ(UpgradeHandler::selectedBike, c.bought ? 1 : 0);
  }
}

TEST_F(GarageTest, NewestOwnedVehicleShowsFirstAndShortStoredArraysArePadded) {
  // Six flags for 13 vehicles: loading fills up the missing seven with false and marks vehicle 0,
  // while index 5 survives.
  std::vector<bool> owned(6, false);
  owned[5] = true;  // vehicle 0 not even marked: it is always owned
  PlayerPrefs::SetString(GameEnums::charactersBought, BoolArrayText::Encode(owned));
  LoadGarage();
  EXPECT_EQ(UpgradeHandler::selectedBike, 5);
  EXPECT_EQ(Label("Name"), "BLINK");
  std::vector<bool> expected(13, false);
  expected[0] = expected[5] = true;
  EXPECT_EQ(Stored(), expected);
  EXPECT_NEAR(Object("Speed")->GetComponent<Image>()->fillAmount(), 0.8f, 1e-6);
}

TEST_F(GarageTest, TheStageFadesInFromBlackAndVehiclesLiftAndDropOnTime) {
  UpgradeHandler* garage = LoadGarage(3);  // two frames in
  EXPECT_FLOAT_EQ(Y("Car1"), 7);           // the others wait above the stage
  // Times add up from the scene load, the two frames of LoadGarage included: about 0.2, 0.5, 0.75,
  // 0.95, 1.5 and 2.05 s. The checks are placed inside single phases of the lift, drop or fade, so
  // changing one step shifts all later ones.
  StepSeconds(0.17f);
  EXPECT_GT(Y("Car0"), 1.5f);  // the vehicle on show rises first ...
  StepSeconds(0.3f);
  EXPECT_LT(Y("Car0"), 6.5f);  // ... and drops from 0.3 s ...
  StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(Y("Car0"), 1);  // ... onto the stage by 0.7 s
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Alpha("Black"), 1);  // black for the first second, clear one second later
  StepSeconds(0.55f);
  EXPECT_GT(Alpha("Black"), 0.05f);
  EXPECT_LT(Alpha("Black"), 0.95f);
  StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(Alpha("Black"), 0);

  garage->Next();
  EXPECT_EQ(Object("Car1")->GetComponent<Animator>()->lastTrigger(), "reset");
  EXPECT_EQ(Object("Car0")->GetComponent<Animator>()->lastTrigger(), "");
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Y("Car0"), 7);
  EXPECT_GT(Y("Car1"), 5.5f);  // halfway through its drop, easing in: still high
  StepSeconds(0.32f);
  EXPECT_FLOAT_EQ(Y("Car1"), 1);
  garage->CloseMe();
  StepSeconds(0.12f);
  EXPECT_FLOAT_EQ(Alpha("Black"), 1);
}

TEST_F(GarageTest, PlayTakesTheLoadingScreenAlongAndOpensTheGameOnItsFirstPage) {
  const auto empty = profileDir / "Empty.json";
  // The temporary stream closes at the end of the statement, so the scene text is written out
  // before anything loads it.
  std::ofstream(empty) << R"({"version": 1, "objects": []})";
  struct Case {
    GameMode mode;
    bool loadingShown;
  };
  // Classic and challenge switch the loading canvas on, multiplay and help leave it off; the
  // object itself is carried over in all four.
  for (const Case c : {Case{GameMode::Classic, true}, Case{GameMode::challenge, true},
                       Case{GameMode::multiplay, false}, Case{GameMode::help, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    LoadGarage();
    SceneManager::SetBuildList(
        {{"Startup", empty.string()}, {"Menu", empty.string()}, {"MainGame", empty.string()}});
    GameManager::_mode = c.mode;
    // A different page beforehand, so that InGame below can only come from PlayGame.
    UIHandlerBase::StartPageIndex = MenuPage::LevelSelection;
    UpgradeHandler::Instance->PlayGame();
    Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainGame");
    EXPECT_EQ(UIHandlerBase::StartPageIndex, GamePage::InGame);
    // The new scene has no objects of its own, so finding this one proves it survived the load.
    GameObject* loading = Object("Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetComponent<Canvas>()->enabled(), c.loadingShown);
    Destroy(loading);  // the next case brings its own
    Step(1);
  }
}

// Play shows only under an owned vehicle, from the frame after the vehicle on show changes: a
// second finger on it in the same frame as Next must not take an unpaid vehicle into a level.
TEST_F(GarageTest, PlayInTheFrameThatShowsAnUnownedVehicleStaysInTheGarage) {
  const auto empty = profileDir / "Empty.json";
  std::ofstream(empty) << R"({"version": 1, "objects": []})";
  UpgradeHandler* garage = LoadGarage();
  SceneManager::SetBuildList(
      {{"Startup", empty.string()}, {"Menu", empty.string()}, {"MainGame", empty.string()}});
  ASSERT_TRUE(Object("PlayGame")->activeSelf());
  garage->Next();
  // No step in between: the Play button is still active from vehicle 0, so the refusal has to come
  // from PlayGame itself.
  garage->PlayGame();
  Step(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_EQ(UpgradeHandler::selectedBike, 1);
  EXPECT_TRUE(Object("BuyChar")->activeSelf());
  // Back on the owned vehicle, Play works after one frame, so the refused call left nothing
  // blocked.
  garage->Prev();
  Step(1);
  garage->PlayGame();
  Step(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainGame");
}

class LevelSelectionTest : public test::ScreenFixture {
 protected:
  // Buttons are named from 1 while the handler numbers levels from 0, so "Level3" stands for level
  // 2.
  void LoadLevels(int buttons) {
    Json strip = {{"name", "Strip"}, {"children", Json::array()}};
    Json refs = Json::array();
    for (int i = 0; i < buttons; ++i) {
      const std::string name = "Level" + std::to_string(i + 1);
      // The padlock comes first and carries a text of its own: only the visible label is named.
      strip["children"].push_back(
          {{"name", name},
           {"components", {{{"type", "Button"}}}},
           {"children",
            {{{"name", "lock"}, {"active", false}, {"components", {{{"type", "Text"}}}}},
             {{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}});
      refs.push_back("Strip/" + name);
    }
    Json page5 = {{"name", "Garage"}, {"active", false}};
    // The garage sits at index 5 of the page list, with the five pages before it left null;
    // choosing a level has to open that entry.
    Json handler = {{"name", "Handler"},
                    {"components", {{{"type", "UIHandlerBase"}, {"pages", {nullptr, nullptr, nullptr, nullptr, nullptr, "Garage"}}}}}};
    Json select = {{"name", "Select"},
                   {"components",
                    {{{"type", "LevelSelectionHandler"}, {"lvlButtons", refs}, {"levelSlider", "Strip"}}}}};
    LoadScene("Menu", Json::array({strip, page5, handler, select}));
    Step(2);
  }
  // Goes through the button's transform because the padlocks all share the name "lock", and a
  // search by that name alone could not tell the levels apart.
  static GameObject* Lock(int level) {
    return GameObject::Find("Level" + std::to_string(level))->transform().Find("lock")->gameObject();
  }
};

TEST_F(LevelSelectionTest, OnlyUnlockedLevelsAreUsableAndTheStripScrollsToTheNewest) {
  struct Case {
    int stored;  // 0: fresh install
    int usable;
    // The strip moves 340 left for each level past the first: 3 levels rest at 2860 - 2 * 340 =
    // 2180, and 12 at 2860 - 11 * 340 = -880. A negative stored count is treated like a single
    // unlocked level.
    float stripX;
  };
  // A count beyond the buttons rests the strip on the last one, however large it is.
  for (const Case c : {Case{0, 1, 2860}, Case{3, 3, 2180}, Case{20, 12, -880},
                       Case{2147483647, 12, -880}, Case{-5, 1, 2860}}) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetInt(GameEnums::levelsCompleted, c.stored);
    LoadLevels(12);
    for (int level = 1; level <= 12; ++level) {
      const bool usable = level <= c.usable;
      EXPECT_EQ(GameObject::Find("Level" + std::to_string(level))->GetComponent<Button>()->enabled(),
                usable);
      EXPECT_EQ(Lock(level)->activeSelf(), !usable) << level;
    }
    EXPECT_EQ(GameObject::Find("Level4")->transform().Find("Label")->gameObject()->GetComponent<Text>()->text,
              "Level 4");
    // The scroll is animated, so its resting place is read once 1.1 s have passed.
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(GameObject::Find("Strip")->transform().localPosition().x, c.stripX);
  }
}

TEST_F(LevelSelectionTest, ChoosingALevelRecordsItAndOpensTheGarage) {
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 5);
  LoadLevels(12);
  GameObject::Find("Level3")->GetComponent<Button>()->Click();
  Step(2);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 2);
  EXPECT_TRUE(GameObject::Find("Garage")->activeSelf());
  EXPECT_TRUE(Logged("Select Level 2"));
}

}  // namespace
}  // namespace overhill
