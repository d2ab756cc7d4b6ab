// The notification controller against the simulated service, with the wall clock set: what it
// books, in which form, what a missing token or a failed post leaves stored, and what opening
// a delivered notification pays.
#include <gtest/gtest.h>

#include "kit/AdManager.h"
#include "platform/engine/DateText.h"
#include "platform/sdk/OneSignal.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/StoreManager.h"
#include "services/NotificationController.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

using namespace std::chrono;
using Kind = NotificationController::RewardType;

// Follows a notification from booking to payment. A controller made by Make is started by Run,
// which leaves its bookings in the service's store and its own progress in PlayerPrefs. Relaunch
// then acts as a later start on the same profile, where due bookings have moved to the tray and
// the stored time decides how many new ones are added. Opening a tray entry pays the coins in its
// data. This time is the origin for most of the booked hours in the tests.
const WallClock::LocalTime T = date::local_days{date::year{2021} / 1 / 5} + hours{7} + minutes{3};

class NotificationControllerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The shipped settings are loaded because they hold the notification project ids, which the
    // category test also reads for its expected values.
    Settings::Load(std::string(OVERHILL_ASSETS_DIR) + "/settings.json", "");
    WallClock::SetNow(T);
    OneSignal::OpenService(profileDir.string());
  }
  // A controller as the scene would have it: two messages, the second paying 50 coins.
  NotificationController* Make(int duration = 48, int total = 3) {
    auto* c = GameObject::Create("Notifications")->AddComponent<NotificationController>();
    c->LocalNotifications = {"Come back and drive!", "50 coins are waiting"};
    // The three lists run in parallel: one index picks the text, the kind and the coins of a
    // message.
    c->RewardTypeList = {Kind::None, Kind::Coins};
    c->RewardCoins = {0, 50};
    c->duration = duration;
    c->TotalNotivationsCount = total;
    return c;
  }
  void Run(NotificationController* c) {
    c->initOneSignalLocally();
    // Notifications are posted one after another, so the frames give the whole chain time to
    // finish before the store is read.
    StepSeconds(5);
  }
  // Send times of the booked notifications, in hours after `from`.
  std::vector<long long> BookedHoursAfter(WallClock::LocalTime from) {
    std::vector<long long> h;
    const auto origin = WallClock::ToUtc(from);
    for (const auto& n : OneSignal::store().notifications) {
      const WallClock::UtcTime at{seconds{n.sendAtUtc}};
      // The cast cuts off fractions of an hour. The extra minute keeps a send time that falls a
      // few seconds short from losing an hour: 47:59:59 becomes 48:00:59 and counts as 48.
      h.push_back(duration_cast<hours>(at - origin + minutes{1}).count());
    }
    return h;
  }
  // A later start of the game: a fresh process state, the same profile, the clock moved on.
  void Relaunch(WallClock::LocalTime at) {
    // The preferences are copied out before the world is reset and written back afterwards, which
    // makes them outlast the restart. The bookings come back by another way, through the profile
    // directory.
    const auto prefs = PlayerPrefs::All();
    Frame::ResetWorld();
    for (const auto& e : prefs) {
      if (e.kind == PrefKind::Int) PlayerPrefs::SetInt(e.key, static_cast<int>(e.intValue));
      else PlayerPrefs::SetString(e.key, e.stringValue);
    }
    // The clock has to be moved before the service opens, because the tests read the tray of due
    // notifications straight after this call.
    WallClock::SetNow(at);
    OneSignal::OpenService(profileDir.string());
  }
};

TEST_F(NotificationControllerTest, FirstLaunchBooksTheQueueRotatesTheMessagesAndStoresTheLastTime) {
  Run(Make(48, 3));
  EXPECT_EQ(BookedHoursAfter(T), (std::vector<long long>{48, 96, 144}));
  const auto& n = OneSignal::store().notifications;
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(n[0].payload["contents"]["en"], "Come back and drive!");
  EXPECT_EQ(n[1].payload["contents"]["en"], "50 coins are waiting");
  EXPECT_EQ(n[2].payload["contents"]["en"], "Come back and drive!");
  EXPECT_EQ(PlayerPrefs::GetString("firstTime"), "false");
  // The three bookings used messages 0, 1 and 0, so the stored index is 1: the message the next
  // booking takes, not the one used last.
  EXPECT_EQ(PlayerPrefs::GetInt("LastUsedNotificationID"), 1);
  // The time of the last booking is stored, and the next start measures from it how much of the
  // queue is still ahead.
  EXPECT_EQ(PlayerPrefs::GetString("NotificationTime"), DateText::General(T + hours{144}));
}

TEST_F(NotificationControllerTest, RelaunchesFollowTheWorkedExample) {
  // 24 h apart, three ahead: T+24, 48, 72; at T+30 one more for T+96; at T+100 all are past,
  // so three afresh from then.
  Run(Make(24, 3));
  EXPECT_EQ(BookedHoursAfter(T), (std::vector<long long>{24, 48, 72}));
  // 72 - 30 = 42 hours are still booked. The full queue spans 72 hours, so 30 are missing, which
  // holds one whole period and gives one booking at T+96.
  Relaunch(T + hours{30});
  Run(Make(24, 3));
  EXPECT_EQ(BookedHoursAfter(T), (std::vector<long long>{24, 48, 72, 96}));
  Relaunch(T + hours{100});
  Run(Make(24, 3));
  // Bookings already delivered stay in the store, so the three new ones are added to the first
  // four.
  EXPECT_EQ(BookedHoursAfter(T), (std::vector<long long>{24, 48, 72, 96, 124, 148, 172}));
  EXPECT_EQ(PlayerPrefs::GetString("NotificationTime"), DateText::General(T + hours{172}));
}

TEST_F(NotificationControllerTest, PayloadMembersComeInOrderWithCoinsAsTextAndTheUtcSendTime) {
  Run(Make(48, 2));
  const auto& n = OneSignal::store().notifications;
  ASSERT_EQ(n.size(), 2u);
  std::vector<std::string> keys;
  for (auto it = n[1].payload.begin(); it != n[1].payload.end(); ++it) keys.push_back(it.key());
  // The order of the members is part of what is checked, so the payload has to keep them as they
  // were inserted and not sorted by name.
  EXPECT_EQ(keys, (std::vector<std::string>{"data", "contents", "include_player_ids", "send_after"}));
  // The coins are an int in the controller's list but travel as text. HandleNotificationOpened
  // takes both forms.
  EXPECT_EQ(n[1].payload["data"], nlohmann::ordered_json({{"coins", "50"}}));
  EXPECT_EQ(n[1].payload["include_player_ids"][0], OneSignal::store().playerId);
  EXPECT_FALSE(n[0].payload.contains("data"));  // a message of kind None
  // The second booking lies two periods of 48 hours after T, and the service is given that moment
  // in UTC.
  const auto sendAt = WallClock::ToUtc(T + hours{96});
  EXPECT_EQ(n[1].payload["send_after"], DateText::UniversalFull(sendAt));
}

TEST_F(NotificationControllerTest, AMissingTokenOrAFailedPostEndsTheChainAndStoresWhatWasBooked) {
  struct Case {
    const char* setting;
    const char* value;
    const char* logged;
  } cases[] = {{"sdk.notifications.registered", "false", "Error Device not recognised"},
               {"sdk.notifications.post", "fail", "Notification Falied to post"}};
  for (const auto& c : cases) {
    Relaunch(T);
    // Relaunch carries the preferences over, so they are deleted to make each case a first launch
    // again.
    PlayerPrefs::DeleteAll();
    // The registration setting is a boolean while the post setting is a text, so the value decides
    // which kind is stored.
    if (std::string(c.value) == "false") Settings::Set(c.setting, false);
    else Settings::Set(c.setting, c.value);
    Run(Make(48, 3));
    EXPECT_TRUE(Logged(c.logged)) << c.setting;
    EXPECT_TRUE(OneSignal::store().notifications.empty()) << c.setting;
    // The start time, so the next start finds nothing ahead and books afresh.
    EXPECT_EQ(PlayerPrefs::GetString("NotificationTime"), DateText::General(T)) << c.setting;
    // The index has not moved on, so the message that could not be booked is the first to be used
    // next time.
    EXPECT_EQ(PlayerPrefs::GetInt("LastUsedNotificationID"), 0) << c.setting;
  }
}

TEST_F(NotificationControllerTest, ABookedNotificationIsDeliveredInALaterRunAndOpeningItPaysItsCoins) {
  auto* first = Make(48, 2);
  // The kinds are swapped against Make, so that the booking due first pays 25 coins and the second
  // pays none.
  first->RewardTypeList = {Kind::Coins, Kind::None};
  first->RewardCoins = {25, 0};
  Run(first);
  Relaunch(T + hours{49});  // the first is due: the game did not run meanwhile
  ASSERT_EQ(OneSignal::Tray().size(), 1u);
  // Touched before the game has started the service: it is handed over once it does.
  ASSERT_TRUE(OneSignal::OpenOldest());
  StepSeconds(1);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  Run(Make(48, 2));
  EXPECT_EQ(StoreManager::GetCoins(), 25);
  EXPECT_TRUE(OneSignal::Tray().empty());

  // The first notification left the tray when it was opened, so the single entry found now is the
  // second one.
  Relaunch(T + hours{97});  // the second, which carries no coins
  Run(Make(48, 2));
  ASSERT_EQ(OneSignal::Tray().size(), 1u);
  ASSERT_TRUE(OneSignal::OpenOldest());
  StepSeconds(1);
  EXPECT_TRUE(Logged("[HandleNotificationOpened] Additional Data == null"));
  EXPECT_EQ(StoreManager::GetCoins(), 25);
}

TEST_F(NotificationControllerTest, ClearingTheTrayRemovesEveryDeliveredNotification) {
  Run(Make(24, 3));
  // Of the bookings at 24, 48 and 72 hours, the first two are due at T+50.
  Relaunch(T + hours{50});
  ASSERT_EQ(OneSignal::Tray().size(), 2u);
  OneSignal::ClearOneSignalNotifications();
  EXPECT_TRUE(OneSignal::Tray().empty());
  // With an empty tray there is nothing to open, and the call says so by returning false.
  EXPECT_FALSE(OneSignal::OpenOldest());
}

TEST_F(NotificationControllerTest, OpenedCoinsPayOnlyADecimalIntegerInRange) {
  // Text and JSON numbers both pay if they are whole, positive and fit an int. 2147483647 is the
  // largest that does, and one more pays nothing. Blanks, trailing letters, fractions, null and
  // arrays are refused as a whole, so "12abc" does not pay 12.
  struct Case {
    nlohmann::json coins;
    int paid;
  } cases[] = {{"50", 50},          {50, 50},        {"2147483647", 2147483647},
               {"0", 0},            {"-5", 0},       {"2147483648", 0},
               {"12abc", 0},        {"", 0},         {50.5, 0},
               {" 50", 0},          {nullptr, 0},    {nlohmann::json::array({1}), 0}};
  for (const auto& c : cases) {
    // The balance is emptied first, so what it holds afterwards is exactly what this case paid. It
    // also leaves room for the largest amount.
    StoreManager::DeductCoins(StoreManager::GetCoins());
    OSNotificationOpenedResult r;
    r.notification.payload.additionalData = {{"coins", c.coins}};
    NotificationController::HandleNotificationOpened(r);
    EXPECT_EQ(StoreManager::GetCoins(), c.paid) << c.coins.dump();
    if (c.paid == 0) {
      EXPECT_TRUE(Logged("its coins pay nothing")) << c.coins.dump();
    }
  }
}

TEST_F(NotificationControllerTest, UnequalListsUseTheShortestAndAStoredIndexBeyondItStartsAtZero) {
  PlayerPrefs::SetInt("LastUsedNotificationID", 5);
  auto* c = Make(24, 2);
  // There are now three texts but only two kinds and two coin amounts, so two messages can be
  // used. The stored index 5 lies beyond them and booking starts at 0. After messages 0 and 1 the
  // index wraps to 0 again.
  c->LocalNotifications.push_back("a third text without a kind or coins");
  Run(c);
  const auto& n = OneSignal::store().notifications;
  ASSERT_EQ(n.size(), 2u);
  EXPECT_EQ(n[0].payload["contents"]["en"], "Come back and drive!");
  EXPECT_EQ(n[1].payload["contents"]["en"], "50 coins are waiting");
  EXPECT_EQ(PlayerPrefs::GetInt("LastUsedNotificationID"), 0);
}

TEST_F(NotificationControllerTest, TheFeedsAppIdWinsAndAPeriodBelowOneHourBooksNothing) {
  auto* c = Make(48, 1);
  c->OneSignalAppID = "0f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a";
  Run(c);
  EXPECT_TRUE(Logged("----- init onesignal with external values"));
  EXPECT_EQ(OneSignal::appId(), "0f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a");
  EXPECT_EQ(OneSignal::store().notifications.size(), 1u);

  Relaunch(T);
  PlayerPrefs::DeleteAll();
  Run(Make(0, 3));
  // The single booking is the one from the first half of the test, kept in the profile. The period
  // of 0 added none, and the first-launch key was not written either.
  EXPECT_TRUE(OneSignal::store().notifications.size() == 1u);  // nothing more
  EXPECT_FALSE(PlayerPrefs::HasKey("firstTime"));
}

TEST_F(NotificationControllerTest, TheCategoryChoosesTheProjectAndACategoryWithoutOneBooksNothing) {
  auto* hub = GameObject::Create("AdManager")->AddComponent<AdManager>();
  hub->SetEnabled(false);  // no start-up decision in this test
  struct Case {
    int category;
    const char* setting;  // none: no project
  } cases[] = {{0, "driving"}, {2, "actionTappingOther"}, {5, "actionTappingOther"},
               {6, "match3"},  {7, "actionTappingOther"}, {9, nullptr}};
  for (const auto& c : cases) {
    // The service's state is static and would carry the previous case's project id along. For
    // category 9 it would still count as initialised.
    OneSignal::ResetStatics();
    hub->Game_Category = static_cast<AdManager::GameCategory>(c.category);
    Make(48, 1)->initOneSignalLocally();
    if (c.setting) {
      // The expected id is looked up in the settings, so the test checks the choice of project and
      // not the id itself.
      EXPECT_EQ(OneSignal::appId(),
                Settings::GetString(std::string("services.oneSignalAppIds.") + c.setting))
          << c.category;
    } else {
      EXPECT_FALSE(OneSignal::initialised()) << c.category;
      EXPECT_TRUE(Logged("no notification project for game category 9"));
    }
  }
}

TEST_F(NotificationControllerTest, IdsInTheLogAreMaskedToTheirLastFourCharacters) {
  Run(Make(48, 1));
  const std::string& id = OneSignal::store().playerId;
  for (const auto& line : logLines()) {
    // Neither the player id nor the push token may appear in full in any log line. The last four
    // characters of the id must still be there, so that a log can be matched to a device.
    EXPECT_EQ(line.find(id), std::string::npos) << line;
    EXPECT_EQ(line.find(OneSignal::store().pushToken), std::string::npos) << line;
  }
  EXPECT_TRUE(Logged(id.substr(id.size() - 4)));
}

}  // namespace
}  // namespace overhill::test
