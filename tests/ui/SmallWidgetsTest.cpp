#include "audio/SoundManager.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "progress/StoreManager.h"
#include "ui/ScreenFixture.h"

namespace overhill {
namespace {

class SmallWidgetsTest : public test::ScreenFixture {
 protected:
  std::string Label() { return Object("Value")->GetComponent<Text>()->text; }
};

// The label finds its text below it, follows every change while shown, and catches up with
// the changes it missed when it is shown again.
TEST_F(SmallWidgetsTest, CoinsLabelShowsTheBalanceAndFollowsIt) {
  LoadScene("Menu", Json::array({{{"name", "Coins"},
                                  {"components", {{{"type", "CoinsStatus"}}}},
                                  {"children", {{{"name", "Value"}, {"components", {{{"type", "Text"}}}}}}}}}));
  EXPECT_EQ(Label(), "+0");
  StoreManager::AddCoins(250, false);
  EXPECT_EQ(Label(), "+250");
  Object("Coins")->SetActive(false);
  StoreManager::DeductCoins(100);
  EXPECT_EQ(Label(), "+250");  // no longer listening
  Object("Coins")->SetActive(true);
  EXPECT_EQ(Label(), "+150");
}

// Every button with the hook shares one handler: a click plays the first clip of effect
// player 3, unless sound effects are off.
TEST_F(SmallWidgetsTest, ClickHookPlaysTheInterfaceClickUnlessEffectsAreOff) {
  Json objects = Json::array({SoundObject()});
  for (const char* name : {"A", "B"})
    objects.push_back({{"name", name},
                       {"components", {{{"type", "Button"}}, {{"type", "ButtonSound"}}}}});
  LoadScene("Menu", objects);
  Step(1);
  AudioSource* player3 = Object("S3")->GetComponent<AudioSource>();
  for (const char* name : {"A", "B"}) {
    SCOPED_TRACE(name);
    player3->Stop();
    ASSERT_TRUE(Object(name)->GetComponent<Button>()->Click());
    EXPECT_TRUE(player3->isPlaying());
    EXPECT_EQ(player3->clip->name(), "click");
  }
  player3->Stop();
  SoundManager::ismutesound = true;  // as a later scene's manager finds it: players still on
  Object("A")->GetComponent<Button>()->Click();
  EXPECT_FALSE(player3->isPlaying());
}

// Full screen is forced once, a second after the first launch; the flag then keeps later
// launches from touching the screen mode.
TEST_F(SmallWidgetsTest, FullScreenIsForcedOnTheFirstLaunchOnly) {
  const Json objects = Json::array({{{"name", "FullScreen"}, {"components", {{{"type", "FullScreenController"}}}}}});
  Application::SetFullScreen(true);  // as a window might open
  std::vector<bool> changes;
  Application::onFullScreenChanged = [&](bool on) { changes.push_back(on); };
  LoadScene("Menu", objects);
  EXPECT_EQ(changes, std::vector<bool>{false});
  StepSeconds(0.9f);
  EXPECT_EQ(PlayerPrefs::GetInt("EnableFullScreen", 0), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(PlayerPrefs::GetInt("EnableFullScreen", 0), 1);

  changes.clear();
  LoadScene("Menu", objects);
  StepSeconds(2);
  EXPECT_TRUE(changes.empty());
  Application::onFullScreenChanged = nullptr;
}

}  // namespace
}  // namespace overhill
