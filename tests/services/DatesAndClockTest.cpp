// The date texts the kit stores and posts, and the wall clock --now sets.
#include <gtest/gtest.h>

#include "platform/engine/DateText.h"
#include "platform/engine/Engine.h"

namespace overhill::test {
namespace {

using namespace std::chrono;

// Checks three date texts, mostly in both directions, and then the wall clock. This helper builds
// the expected times from calendar parts, so parsed results are compared with values that no
// formatter or parser has touched. The text tests need no world. The clock tests use a fixture,
// because a set clock and a changed time scale outlive the test that made them.
WallClock::LocalTime Local(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
  return date::local_days{date::year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} +
         milliseconds{ms};
}

TEST(DateText, GeneralPatternIsZeroPaddedWholeSecondsAndReadsBackPaddedOrNot) {
  // The 750 ms are cut off, not rounded: 9.750 seconds is written as 09.
  EXPECT_EQ(DateText::General(Local(2021, 1, 5, 7, 3, 9, 750)), "01/05/2021 07:03:09");
  EXPECT_EQ(DateText::General(Local(2020, 12, 17, 17, 56, 0)), "12/17/2020 17:56:00");
  struct Case {
    const char* text;
    bool parses;
  } cases[] = {{"01/05/2021 07:03:09", true}, {"1/5/2021 7:03:09", true},
               {"12/17/2020 17:56:00", true}, {"", false},
               {"garbage", false},            {"13/40/2020 10:00:00", false},
               {"01/05/2021 07:03:09 junk", false}, {"2021-01-05T07:03:09", false}};
  for (const auto& c : cases) {
    const auto t = DateText::ParseGeneral(c.text);
    EXPECT_EQ(t.has_value(), c.parses) << c.text;
    // Only the two spellings of 5 January both parse and contain "/2021", so the padded and the
    // unpadded text must give the same time.
    if (t && std::string(c.text).find("/2021") != std::string::npos) {
      EXPECT_EQ(*t, Local(2021, 1, 5, 7, 3, 9)) << c.text;
    }
  }
}

TEST(DateText, UniversalFullPatternHasEnglishNamesAndReadsBack) {
  const auto t = date::sys_days{date::year{2020} / 12 / 17} + hours{17} + minutes{56};
  EXPECT_EQ(DateText::UniversalFull(WallClock::UtcTime{t}), "Thursday, 17 December 2020 17:56:00");
  // A date without a time of day is midnight, and the single-digit day is padded to 03.
  EXPECT_EQ(DateText::UniversalFull(WallClock::UtcTime{date::sys_days{date::year{2021} / 1 / 3}}),
            "Sunday, 03 January 2021 00:00:00");
  EXPECT_EQ(DateText::ParseUniversalFull("Thursday, 17 December 2020 17:56:00"),
            WallClock::UtcTime{t});
  EXPECT_FALSE(DateText::ParseUniversalFull("17 December 2020"));
}

TEST(DateText, IsoLocalTimesForTheClockFlag) {
  EXPECT_EQ(DateText::ParseIsoLocal("2021-01-05T07:03:09"), Local(2021, 1, 5, 7, 3, 9));
  // Missing parts count as zero: seconds here, the whole time of day in the next line.
  EXPECT_EQ(DateText::ParseIsoLocal("2021-01-05 07:03"), Local(2021, 1, 5, 7, 3, 0));
  EXPECT_EQ(DateText::ParseIsoLocal("2021-01-05"), Local(2021, 1, 5, 0, 0, 0));
  EXPECT_FALSE(DateText::ParseIsoLocal("yesterday"));
  // The text has the right shape but names a day that does not exist. It must be refused, not
  // rolled over into March.
  EXPECT_FALSE(DateText::ParseIsoLocal("2021-02-30T10:00:00"));
}

class WallClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Frame::ResetWorld(); }
  void TearDown() override { Frame::ResetWorld(); }
};

TEST_F(WallClockTest, ASetClockRunsOnWithTheGamesUnscaledTimeAndAResetGoesBackToTheSystem) {
  const auto start = Local(2021, 1, 5, 7, 0, 0);
  WallClock::SetNow(start);
  EXPECT_EQ(WallClock::Now(), start);
  Time::timeScale = 0;  // a paused game: the wall clock still runs
  // 90 frames of 1/30 s make 3 s. Scaled time would have stood still here, and the tolerance takes
  // up float rounding in the frame length.
  for (int i = 0; i < 90; ++i) Frame::Run(1.f / 30);
  EXPECT_NEAR(duration<double>(WallClock::Now() - start).count(), 3.0, 0.01);
  // Local and UTC agree about the same moment.
  EXPECT_EQ(WallClock::ToLocal(WallClock::UtcNow()), WallClock::Now());
  Frame::ResetWorld();
  EXPECT_FALSE(WallClock::isSet());
  // The set clock stood in 2021, so a time after the start of 2024 can only come from the system.
  EXPECT_GT(WallClock::Now(), Local(2024, 1, 1, 0, 0, 0));
}

}  // namespace
}  // namespace overhill::test
