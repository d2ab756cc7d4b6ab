/*
 * Checks the loading screen's caption, which steps through one to three dots in game time, and
 * that the screen outlives a load of Menu but is gone after MainGame loads.
 */
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "ui/ScreenFixture.h"

namespace overhill {
namespace {

class LoadingAnimTest : public test::ScreenFixture {};

TEST_F(LoadingAnimTest, CaptionCyclesDotsAndTheScreenGoesOnlyWithTheGameScene) {
  const Json objects = Json::array(
      {{{"name", "Loading"},
        {"components", {{{"type", "Canvas"}}}},
        {"children",
         {{{"name", "Caption"},
           {"components", {{{"type", "Text"}}, {{"type", "LoadingAnim"}, {"loadingCanvas", "Loading"}}}}}}}}});
  LoadScene("Menu", objects);
  GameObject* screen = Object("Loading");
  DontDestroyOnLoad(screen);
  // Turns false once the object is destroyed, so it can still be asked after a load, when the raw
  // pointer may dangle.
  Ref<GameObject> kept(screen);
  Text* caption = Object("Caption")->GetComponent<Text>();
  std::vector<std::string> seen;
  for (int i = 0; i < 80; ++i) {
    // Keeps a caption only when it differs from the last one, so 80 frames reduce to the order of
    // changes; seven entries mean at least two full cycles.
    if (seen.empty() || seen.back() != caption->text) seen.push_back(caption->text);
    Step(1, 0.01f);
  }
  const std::vector<std::string> cycle = {"Loading.", "Loading..", "Loading..."};
  ASSERT_GE(seen.size(), 7u);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[i % 3]) << i;
  // Its steps are game seconds, like every wait of the screens that does not say otherwise.
  Time::timeScale = 0;
  const std::string held = caption->text;
  Step(20, 0.01f);
  EXPECT_EQ(caption->text, held);
  Time::timeScale = 1;

  SceneManager::LoadScene("Menu");
  Step(2);
  EXPECT_TRUE(kept);
  SceneManager::LoadScene("MainGame");
  Step(2);
  EXPECT_FALSE(kept);
  EXPECT_TRUE(Logged("OnSceneLoaded: MainGame"));
}

}  // namespace
}  // namespace overhill
