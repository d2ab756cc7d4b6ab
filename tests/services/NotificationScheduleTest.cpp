// The booking arithmetic over the worked example of a 24-hour period and a queue of three,
// with T the first launch; times in hours after T.
#include <gtest/gtest.h>

#include "platform/engine/DateText.h"
#include "services/NotificationSchedule.h"

namespace overhill::test {
namespace {

using namespace std::chrono;

// Tests the arithmetic that decides how many notifications to add and from which time to count on.
// Compute takes the stored time as text, the current time, the period and the queue length, and
// needs no service or world. The cases give times in hours after this moment, and At turns them
// into clock times.
const WallClock::LocalTime T = date::local_days{date::year{2021} / 1 / 5} + hours{7} + minutes{3};

WallClock::LocalTime At(double h) {
  // Hours may be fractions: 72.5 becomes T plus 72 hours and 30 minutes, which the rounding cases
  // need.
  return T + duration_cast<WallClock::Duration>(duration<double, std::ratio<3600>>(h));
}

TEST(NotificationSchedule, TopsUpTheQueueAsTheWorkedExampleAndItsEdgesSay) {
  struct Case {
    const char* what;
    std::optional<double> storedAt;  // hours after T, none on the first scheduling run
    double now;
    int duration, total;
    int count;
    double lasttime;  // the first new booking is one period after this
  } cases[] = {
      {"first launch books the whole queue from now", std::nullopt, 0, 24, 3, 3, 0},
      {"relaunch at +1 h: 71 h left, nothing to add", 72, 1, 24, 3, 0, 72},
      {"relaunch at +30 h: one more, after the rebuilt T+72", 72, 30, 24, 3, 1, 72},
      {"after that, relaunch at +100 h: all past, three afresh", 96, 100, 24, 3, 3, 100},
      {"from T+120, relaunch at +100 h: 20 h left, within a period", 120, 100, 24, 3, 0, 120},
      {"from T+120, relaunch at +130 h: -10 h, three afresh", 120, 130, 24, 3, 3, 130},
      {"hours left exactly one period: nothing", 124, 100, 24, 3, 0, 124},
      {"more than the whole queue ahead: the count clamps to 0", 200, 100, 24, 3, 0, 152},
      {"42.5 h left rounds to the even 42", 72.5, 30, 24, 3, 1, 30 + 48 - 6},
      {"43.5 h left rounds to the even 44", 73.5, 30, 24, 3, 1, 30 + 48 - 4},
      {"48-hour period, 100 h left of 144: nothing", 130, 30, 48, 3, 0, 130},
      {"a period of 0 books nothing", 96, 100, 0, 3, 0, 100},
      {"a queue of 0 books nothing", 96, 100, 24, 0, 0, 100},
  };
  for (const auto& c : cases) {
    std::optional<std::string> stored;
    if (c.storedAt) stored = DateText::General(At(*c.storedAt));
    // With 72.5 stored and 30 now, 42.5 hours are left and round to 42. The full queue is 72
    // hours, so 30 are missing, which holds one whole period. lasttime is 30 + 42 = 72 and the new
    // booking falls on T+96. With 73.5 stored, 43.5 rounds to 44 and lasttime becomes 74.
    const auto s = NotificationSchedule::Compute(stored, At(c.now), c.duration, c.total);
    EXPECT_EQ(s.count, c.count) << c.what;
    // With a period or a queue of 0 nothing is booked after lasttime, so its value is left open.
    if (c.duration > 0 && c.total > 0) {
      EXPECT_EQ(s.lasttime, At(c.lasttime)) << c.what;
    }
    EXPECT_EQ(s.currentTime, At(c.now)) << c.what;
  }
}

TEST(NotificationSchedule, AStoredTimeThatDoesNotParseBooksAfreshFromNow) {
  for (const char* stored : {"", "not a date", "13/45/2020 99:00:00"}) {
    // The empty text is passed as a stored value, which differs from having none: it counts as
    // unreadable, while a missing one means a first launch. Either way the whole queue is booked
    // from now.
    const auto s = NotificationSchedule::Compute(std::string(stored), At(5), 24, 3);
    EXPECT_TRUE(s.unreadableStoredTime) << stored;
    EXPECT_EQ(s.count, 3) << stored;
    EXPECT_EQ(s.lasttime, At(5)) << stored;
  }
}

TEST(NotificationSchedule, PeriodTimesQueueBeyond32BitsStillTopsUpRightly) {
  // A million hours a period and a queue of 2^31-1: their product needs 64 bits.
  const auto s = NotificationSchedule::Compute(DateText::General(At(3'000'000)), At(0), 1'000'000,
                                               2147483647);
  // The 3,000,000 hours left are three periods of a million, so three of the 2147483647 places are
  // taken and 2147483644 remain.
  EXPECT_EQ(s.count, 2147483644);
  EXPECT_EQ(s.lasttime, At(3'000'000));
}

TEST(NotificationSchedule, RoundsHalvesToTheEvenHour) {
  // A half goes to the even neighbour, so 41.5 goes up and 42.5 goes down, both to 42. Other
  // fractions go to the nearest hour.
  EXPECT_EQ(NotificationSchedule::RoundHalfEven(41.5), 42);
  EXPECT_EQ(NotificationSchedule::RoundHalfEven(42.5), 42);
  EXPECT_EQ(NotificationSchedule::RoundHalfEven(42.4), 42);
  EXPECT_EQ(NotificationSchedule::RoundHalfEven(42.6), 43);
}

}  // namespace
}  // namespace overhill::test
