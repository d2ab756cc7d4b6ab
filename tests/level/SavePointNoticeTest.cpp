/*
 * Checks that a notice calls its onContinue listeners once in a run started from a save point and
 * not otherwise; the static flag is set before each notice is created.
 */
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/SavePointNotice.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

using SavePointNoticeTest = TestWorld;

TEST_F(SavePointNoticeTest, OnlyAContinuedRunPresentsTheBannerAndOnlyOnce) {
  for (bool continued : {false, true}) {
    GameManager::startFromSavePoint = continued;
    int shown = 0;
    auto* notice = GameObject::Create("Notice")->AddComponent<SavePointNotice>();
    notice->onContinue.AddListener([&] { ++shown; });
    // Thirty frames leave room for a repeated call to show up in the count.
    Step(30);
    EXPECT_EQ(shown, continued ? 1 : 0) << continued;
    Destroy(notice->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace overhill::test
