#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "ui/HideWhileShown.h"

namespace overhill::test {
namespace {

using HideWhileShownTest = TestWorld;

TEST_F(HideWhileShownTest, OthersStepAsideWhileThePageIsShownAndComeBackAfter) {
  GameObject* car = GameObject::Create("Car");
  GameObject* page = GameObject::Create("Garage");
  page->SetActive(false);
  page->AddComponent<HideWhileShown>()->hides.push_back(car);
  EXPECT_TRUE(car->activeSelf());
  page->SetActive(true);
  EXPECT_FALSE(car->activeSelf());
  page->SetActive(false);
  EXPECT_TRUE(car->activeSelf());
}

}  // namespace
}  // namespace overhill::test
