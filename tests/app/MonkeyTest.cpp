// The monkey presses what a player could press, found by what it is rather than by name, and
// tells a screen with nothing to press from one that is merely waiting.
#include <gtest/gtest.h>

#include <map>

#include "app/Monkey.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/PointerEvents.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

// Builds a small screen from JSON, lets a Monkey loose on it for a stretch of game time and counts
// what it pressed. Build has to come first, since it loads the scene and hooks the listeners that
// fill pressed. Run then wraps every engine step between the monkey's BeforeFrame and AfterFrame.
// The tests compare the counts, or look at the soft-lock state and the quit request that comes
// with it.
class MonkeyTest : public TestWorld {
 protected:
  // A canvas with two buttons and a hold control; `overlay` lays a full-screen advert over
  // them whose only way out is its close button.
  void Build(bool overlay, bool buttons = true) {
    Json page = Json::array();
    auto widget = [](const char* name, float x, const char* handler) {
      // The widgets differ only in name, place and handler component. At 200 wide and at least 300
      // apart, no two of them overlap, CloseAd included.
      return Json{{"name", name},
                  {"position", {x, 0, 0}},
                  {"components",
                   {{{"type", "RectTransform"}, {"sizeDelta", {200, 100}}},
                    {{"type", "Image"}},
                    {{"type", handler}}}}};
    };
    if (buttons) {
      page.push_back(widget("Play", -500, "Button"));
      page.push_back(widget("Shop", 0, "Button"));
      page.push_back(widget("Gas", 500, "PointerEvents"));
    }
    Json screen = {{"name", "Screen"}, {"components", {{{"type", "Canvas"}}}}, {"children", page}};
    Json objects = Json::array({screen});
    if (overlay) {
      // The picture has an Image but no handler, so it covers the screen without being something
      // to press. The advert's sorting order of 50 puts it above the first canvas, which sets
      // none.
      Json picture = {{"name", "Picture"},
                      {"components",
                       {{{"type", "RectTransform"}, {"sizeDelta", {1920, 1080}}}, {{"type", "Image"}}}}};
      Json advert = {{"name", "Advert"},
                     {"components", {{{"type", "Canvas"}, {"sortingOrder", 50}}}},
                     {"children", Json::array({picture, widget("CloseAd", 800, "Button")})}};
      objects.push_back(advert);
    }
    SceneLoader::LoadSceneJson(Json{{"version", 1}, {"objects", objects}}, "monkey", 0);
    // Find gives null for a widget this build left out, so one loop serves every layout.
    for (const char* name : {"Play", "Shop", "CloseAd"})
      if (GameObject* go = GameObject::Find(name))
        go->GetComponent<Button>()->onClick.AddListener([this, name] { ++pressed[name]; });
    if (GameObject* gas = GameObject::Find("Gas")) {
      auto* events = gas->GetComponent<PointerEvents>();
      events->onPointerDown.AddListener([this] { ++pressed["Gas down"]; });
      events->onPointerUp.AddListener([this] { ++pressed["Gas up"]; });
    }
  }
  void Run(Monkey& monkey, float seconds) {
    const double until = Time::unscaledTime + seconds;
    // The end is reckoned from the current time, so a second Run carries on where the first
    // stopped. A quit request ends the loop early.
    while (Time::unscaledTime < until && !Application::quitRequested()) {
      monkey.BeforeFrame();
      Step();
      monkey.AfterFrame();
    }
  }
  // Reading a name that was never pressed adds it with a count of 0, so the tests need no lookup
  // first.
  std::map<std::string, int> pressed;
};

TEST_F(MonkeyTest, PressesEveryKindOfWidgetOnScreenAndHoldsTheHoldControls) {
  Build(false);
  Monkey monkey(7);
  Run(monkey, 60);
  EXPECT_GT(pressed["Play"], 0);
  EXPECT_GT(pressed["Shop"], 0);
  EXPECT_GT(pressed["Gas down"], 0);
  // The run may stop in the middle of a hold: 5 downs with 4 ups pass, 5 with 3 do not.
  EXPECT_GE(pressed["Gas up"], pressed["Gas down"] - 1) << "every hold but the last is let go";
  EXPECT_FALSE(monkey.softLocked());
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(MonkeyTest, AFullScreenAdvertLeavesOnlyItsCloseButtonToPress) {
  Build(true);
  Monkey monkey(3);
  Run(monkey, 30);
  EXPECT_GT(pressed["CloseAd"], 0);
  // Counts only grow from zero, so a sum of 0 means none of the three was pressed.
  EXPECT_EQ(pressed["Play"] + pressed["Shop"] + pressed["Gas down"], 0);
}

TEST_F(MonkeyTest, TenSecondsWithNothingToPressIsASoftLockAndExitsWithOne) {
  Build(false, false);
  Monkey monkey(1);
  Run(monkey, Monkey::kSoftLockSeconds - 0.5f);
  EXPECT_FALSE(monkey.softLocked());
  // The same monkey goes on, so its idle time adds up over both runs and passes the limit by half
  // a second.
  Run(monkey, 1);
  EXPECT_TRUE(monkey.softLocked());
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 1);
  EXPECT_TRUE(Logged("monkey: soft-lock"));
}

}  // namespace
}  // namespace overhill::test
