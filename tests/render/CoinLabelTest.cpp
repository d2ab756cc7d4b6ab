// The coins labels of the menu scene, measured with the game's own font: the largest balance
// the wallet holds stays on one line inside the label, clear of the coin beside it.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "platform/render/TextCache.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "support/TestWorld.h"
#include "ui/CoinsStatus.h"

namespace overhill::test {
namespace {

class CoinLabelTest : public TestWorld {};

TEST_F(CoinLabelTest, TheLargestBalanceFitsOnOneLineBesideTheCoin) {
  SceneManager::SetBuildList({{"Menu", "scenes/Menu.json"}});
  SceneManager::LoadNow(0);
  Step(2);
  const std::vector<CoinsStatus*> labels = FindObjectsOfType<CoinsStatus>(true);
  ASSERT_FALSE(labels.empty());
  SoftwareFrame frame(64, 64);
  TextCache cache(frame.renderer());
  for (CoinsStatus* status : labels) {
    SCOPED_TRACE(status->gameObject()->transform().parent()->gameObject()->name);
    Text* value = status->gameObject()->GetComponentInChildren<Text>(true);
    ASSERT_NE(value, nullptr);
    // Canvas units are pixels of the 1920 x 1080 reference.
    const TextCache::Label* drawn = cache.Get("+2147483647", value->fontSize, value->bold, 0, 1);
    ASSERT_NE(drawn, nullptr);
    const UiRect box = RectTransform::CanvasRectOf(value->gameObject());
    EXPECT_LE(drawn->width, box.size().x) << "the label would wrap the balance";
    const UiRect coin = RectTransform::CanvasRectOf(
        status->gameObject()->transform().Find("Icon")->gameObject());
    EXPECT_GE(box.center().x - drawn->width / 2.0f, coin.max.x) << "the balance covers the coin";
  }
}

}  // namespace
}  // namespace overhill::test
