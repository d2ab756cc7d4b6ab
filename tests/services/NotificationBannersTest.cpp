// The tray drawn over the game: a delivered notification's banner, touched, pays its coins and
// leaves the tray.
#include <gtest/gtest.h>

#include "platform/sdk/OneSignal.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "progress/StoreManager.h"
#include "services/NotificationController.h"
#include "services/ServicesWorld.h"

namespace overhill::test {
namespace {

using namespace std::chrono;

// Plays two starts of the game on one profile. The first, at this time, books notifications; the
// second, with the clock moved on, finds the due ones delivered and shown as banners. A touched
// banner and a cleared tray both empty the screen, but only the touch pays coins.
const WallClock::LocalTime T = date::local_days{date::year{2021} / 1 / 5} + hours{9};

class NotificationBannersTest : public ServicesWorld {
 protected:
  void StartGame(WallClock::LocalTime at) {
    Restart();
    // The clock is set before the service is opened, since whether a booking is due depends on the
    // time.
    WallClock::SetNow(at);
    OneSignal::OpenService(profileDir.string());
    MakeHub();
    MakeServices();
    NotificationController::instance->initOneSignalLocally();  // as the feed reader does
    StepSeconds(3);
  }
  // Banners are numbered from 0 and can be found while hidden, so the tests can ask for their
  // active state either way.
  GameObject* Banner(int i) { return Find("Services/Device/Banners/OpenBanner" + std::to_string(i)); }
};

TEST_F(NotificationBannersTest, ADeliveredNotificationShowsAsABannerThatPaysWhenTouched) {
  StartGame(T);
  EXPECT_FALSE(Banner(0)->activeSelf());  // booked, not yet delivered
  // After 49 hours one booking is due, so the first banner shows and the second stays hidden.
  StartGame(T + hours{49});
  ASSERT_TRUE(Banner(0)->activeSelf());
  EXPECT_FALSE(Banner(1)->activeSelf());
  EXPECT_EQ(Banner(0)->transform().Find("Body")->gameObject()->GetComponent<Text>()->text,
            NotificationController::instance->LocalNotifications[0]);
  const int before = StoreManager::GetCoins();
  Banner(0)->GetComponent<Button>()->onClick.Invoke();
  StepSeconds(1);
  // Banner 0 carries the first message and so pays the first entry of the coin list. Comparing
  // with the earlier balance keeps the check independent of coins already held.
  EXPECT_EQ(StoreManager::GetCoins(), before + NotificationController::instance->RewardCoins[0]);
  EXPECT_FALSE(Banner(0)->activeSelf());
}

TEST_F(NotificationBannersTest, ClearingTheTrayRemovesTheBannersAndPaysNothing) {
  StartGame(T);
  // At 100 hours at least two bookings are due, so clearing has more than one banner to remove.
  StartGame(T + hours{100});
  ASSERT_TRUE(Banner(1)->activeSelf());
  const int before = StoreManager::GetCoins();
  Find("Services/Device/Banners/ClearTray")->GetComponent<Button>()->onClick.Invoke();
  Step(2);
  EXPECT_FALSE(Banner(0)->activeSelf());
  EXPECT_FALSE(Banner(1)->activeSelf());
  EXPECT_EQ(StoreManager::GetCoins(), before);
}

}  // namespace
}  // namespace overhill::test
