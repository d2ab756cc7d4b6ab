/*
 * Checks that objects listed in a HideWhileShown are inactive while the page holding it is active
 * and come back after, also when two pages list the same object.
 */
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
  // The page is inactive while its list is filled, so the car stays visible until the page is
  // first shown.
  page->AddComponent<HideWhileShown>()->hides.push_back(car);
  EXPECT_TRUE(car->activeSelf());
  page->SetActive(true);
  EXPECT_FALSE(car->activeSelf());
  page->SetActive(false);
  EXPECT_TRUE(car->activeSelf());
}

// The next page comes up while the last one's exit animation still runs: the car stays hidden
// until neither page shows.
TEST_F(HideWhileShownTest, StaysHiddenWhileAnotherPageThatHidesItIsShown) {
  GameObject* car = GameObject::Create("Car");
  GameObject* levels = GameObject::Create("LevelSelection");
  GameObject* garage = GameObject::Create("Garage");
  levels->SetActive(false);
  garage->SetActive(false);
  levels->AddComponent<HideWhileShown>()->hides.push_back(car);
  garage->AddComponent<HideWhileShown>()->hides.push_back(car);
  levels->SetActive(true);
  EXPECT_FALSE(car->activeSelf());
  garage->SetActive(true);
  // Both pages are active up to here, so switching levels off must not bring back a car that
  // garage still hides.
  levels->SetActive(false);
  EXPECT_FALSE(car->activeSelf());
  garage->SetActive(false);
  EXPECT_TRUE(car->activeSelf());
}

}  // namespace
}  // namespace overhill::test
