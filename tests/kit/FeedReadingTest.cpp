// The two feeds read from small documents: where each missing or malformed value stops the
// reading, what stays stored before it, and the worked cases of the feed format.
#include <string>
#include <vector>

#include "KitFeedFixture.h"
#include "kit/FeedFetch.h"
#include "services/NotificationController.h"

namespace overhill::test {
namespace {

// A whole common feed, one element a line, so that a case replaces one line and knows the
// line number the check must name.
std::vector<std::string> CommonLines() {
  return {
      R"(<GameData>)",
      R"(  <PopUpLvls RateInLvls="3_7" ShareInLvls="5"/>)",
      R"(  <Coins RateCoins="500" ShareCoins="300"/>)",
      R"(  <AdType RotationType="2" RotationRewardType="1_3"/>)",
      R"(  <Desc RateDesc="rate us" ShareDesc=""/>)",
      R"(  <Addelay lcaddelay="1.5" lfaddelay="1" prelfdelay="0.5" upldelay="2" Addelay="60"/>)",
      R"(  <shareLink urlFB="https://share.example/x"/>)",
      R"(  <AdIn pages="1_2"/>)",
      R"(  <Notification onesignal="app_proj"/>)",
      R"(  <moregames mgImgLink1="a.png" mgImgLink3="c.png" mgLinkto1="market://a" mgLinkto2="market://b" mgLinkto3="market://c"/>)",
      R"(</GameData>)",
  };
}

// Ends each entry with a newline, which keeps the index of an entry tied to its line number in the
// parsed text.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// Hands feed text straight to the reader, without a fetch, and looks at three results: the fields
// of ad, the record of the reading, and the notification calls that the base fixture collects.
class FeedReadingTest : public KitFeedFixture {
 protected:
  void SetUp() override {
    KitFeedFixture::SetUp();
    MakeKit();
    // Values that no case writes, to see what a stopped reading leaves alone.
    ad->LcAdDelay = 41;
    ad->ShareUrl = "kept";
    // Differs from the 500 in CommonLines, so a test can tell a stored value from an old one.
    ad->RateCoins = 7;
  }
  // The reference goes to the record held by the reader, so finish checking one reading before
  // starting the next of the same feed.
  const FeedReading& ReadCommon(const std::string& text) {
    reader->ApplyCommonFeed(text, "bundled:/ads2018/allcomman.xml");
    return reader->commonReading();
  }
  const FeedReading& ReadCategory(const std::string& text) {
    reader->ApplyCategoryFeed(text, "bundled:/ads2018/Driving.xml");
    return reader->categoryReading();
  }
  // Gives the name of the field stored last, or an empty text when the reading stopped before
  // storing anything.
  static std::string LastStored(const FeedReading& r) { return r.stored().empty() ? "" : r.stored().back().field; }
};

TEST_F(FeedReadingTest, AWholeCommonFeedFillsEveryField) {
  const FeedReading& r = ReadCommon(Join(CommonLines()));
  // stop() is empty after a whole reading. The message on the right is evaluated only when the
  // assertion fails, so reason is not reached through an empty stop.
  ASSERT_FALSE(r.stop()) << r.stop()->reason;
  // An underscore separates list items: "3_7" gives 3 and 7, and "5" alone gives a list of one.
  EXPECT_EQ(ad->RatingPopInLevels, (std::vector<int>{3, 7}));
  EXPECT_EQ(ad->SharingPopInLevels, (std::vector<int>{5}));
  EXPECT_EQ(ad->RateCoins, 500);
  EXPECT_EQ(ad->ShareCoins, 300);
  // One rotation of [2] and one of [1, 3], both from their first slot.
  EXPECT_EQ(ad->RotationAdsList, (std::vector<int>{2}));
  EXPECT_EQ(ad->RotationVideoAdsList, (std::vector<int>{1, 3}));
  EXPECT_EQ(ad->AdIndexAtRAdsList, 0);
  EXPECT_EQ(ad->AdIndexAtVideoRAdsList, 0);
  EXPECT_EQ(ad->RateDesc, "rate us");
  EXPECT_EQ(ad->ShareDesc, "");  // an empty text is a text
  EXPECT_FLOAT_EQ(ad->LcAdDelay, 1.5f);
  EXPECT_FLOAT_EQ(ad->LfAdDelay, 1.f);
  EXPECT_FLOAT_EQ(ad->PreLfAdDelay, 0.5f);
  // The feed's upldelay goes to LsAdDelay; the two names do not match as the other delays' names
  // do.
  EXPECT_FLOAT_EQ(ad->LsAdDelay, 2.f);
  EXPECT_EQ(ad->AdDelay, 60);
  // Set to minus the delay: with Addelay 60 it is -60, so at time 0 the full 60 seconds already
  // count as passed.
  EXPECT_FLOAT_EQ(ad->LastAdShownTime, -60.f);
  EXPECT_EQ(ad->ShareUrl, "https://share.example/x");
  // "1_2" sets entries 0 and 1 and leaves 2 to 5 at their defaults.
  EXPECT_EQ(ad->AdInPages, (std::array<int, 6>{1, 2, 0, 4, 0, 6}));
  EXPECT_EQ(notificationIds, (std::vector<std::pair<std::string, std::string>>{{"app", "proj"}}));
  EXPECT_EQ(notificationStarts, 0) << "the common feed does not start the notification service";
  // Pictures numbered 1 and 3 give two addresses; links are taken for 1 and 2 only.
  EXPECT_EQ(ad->MgImgLinkList, (std::vector<std::string>{"a.png", "c.png"}));
  EXPECT_EQ(ad->MgLinkToList, (std::vector<std::string>{"market://a", "market://b"}));
  // One slot is made for each address, and it stays empty until a picture is fetched.
  EXPECT_EQ(ad->MgImgList.size(), 2u);
  EXPECT_FALSE(ad->MgImgList[0]);
  EXPECT_TRUE(reader->MoreGamesNode);
  EXPECT_TRUE(Logged("---------- ReadingXmlData ------------"));
}

// Each case spoils one place in a good feed and checks three things: which element and attribute
// are named, which line is given, and which field was stored last. The last one pins down the
// order of reading as well.
TEST_F(FeedReadingTest, EachMissingOrMalformedValueStopsTheCommonReadingThere) {
  struct Case {
    int line;                 // the line replaced (1-based), 0: the whole text replaced
    std::string replacement;  // empty with line > 0: the line removed
    // attribute is empty when the element itself is missing or the text does not parse.
    std::string element, attribute;
    // The line of the element at fault. A missing child gives its parent's line, here 1; a missing
    // root gives 0.
    int stopLine;
    std::string lastStored;   // the last field stored before the stop
  };
  // A missing attribute leaves the field before it as the last stored, while a bad item in
  // RateInLvls or pages comes after its list was recorded: no RateInLvls gives "", but "3__7"
  // gives "RatingPopInLevels". A bad RotationRewardType still shows RotationAdsList. The numbers
  // probe the limits: 99999999999 does not fit 32 bits, 1e39 is beyond a float, and -2147483648
  // has no positive counterpart in a 32-bit int.
  const std::vector<Case> cases = {
      {2, "", "PopUpLvls", "", 1, ""},
      {2, R"(<PopUpLvls ShareInLvls="5"/>)", "PopUpLvls", "RateInLvls", 2, ""},
      {2, R"(<PopUpLvls RateInLvls="" ShareInLvls="5"/>)", "PopUpLvls", "RateInLvls", 2, "RatingPopInLevels"},
      {2, R"(<PopUpLvls RateInLvls="3__7" ShareInLvls="5"/>)", "PopUpLvls", "RateInLvls", 2, "RatingPopInLevels"},
      {2, R"(<PopUpLvls RateInLvls="3_7_" ShareInLvls="5"/>)", "PopUpLvls", "RateInLvls", 2, "RatingPopInLevels"},
      {2, R"(<PopUpLvls RateInLvls="3_x" ShareInLvls="5"/>)", "PopUpLvls", "RateInLvls", 2, "RatingPopInLevels"},
      {2, R"(<PopUpLvls RateInLvls="3_7"/>)", "PopUpLvls", "ShareInLvls", 2, "RatingPopInLevels"},
      {3, R"(<Coins RateCoins="-5" ShareCoins="300"/>)", "Coins", "RateCoins", 3, "SharingPopInLevels"},
      {3, R"(<Coins RateCoins="5e2" ShareCoins="300"/>)", "Coins", "RateCoins", 3, "SharingPopInLevels"},
      {3, R"(<Coins RateCoins="500" ShareCoins="99999999999"/>)", "Coins", "ShareCoins", 3, "RateCoins"},
      {4, R"(<AdType RotationRewardType="1_3"/>)", "AdType", "RotationType", 4, "ShareCoins"},
      {4, R"(<AdType RotationType="2" RotationRewardType="1_"/>)", "AdType", "RotationRewardType", 4, "RotationAdsList"},
      {5, R"(<Desc RateDesc="rate us"/>)", "Desc", "ShareDesc", 5, "RateDesc"},
      {6, R"(<Addelay lcaddelay="nan" lfaddelay="1" prelfdelay="0.5" upldelay="2" Addelay="60"/>)", "Addelay", "lcaddelay", 6, "ShareDesc"},
      {6, R"(<Addelay lcaddelay="1" lfaddelay="inf" prelfdelay="0.5" upldelay="2" Addelay="60"/>)", "Addelay", "lfaddelay", 6, "LcAdDelay"},
      {6, R"(<Addelay lcaddelay="1" lfaddelay="1" prelfdelay="-0.5" upldelay="2" Addelay="60"/>)", "Addelay", "prelfdelay", 6, "LfAdDelay"},
      {6, R"(<Addelay lcaddelay="1" lfaddelay="1" prelfdelay="0.5" upldelay="1e39" Addelay="60"/>)", "Addelay", "upldelay", 6, "PreLfAdDelay"},
      {6, R"(<Addelay lcaddelay="1" lfaddelay="1" prelfdelay="0.5" upldelay="2" Addelay="1.5"/>)", "Addelay", "Addelay", 6, "LsAdDelay"},
      {6, R"(<Addelay lcaddelay="1" lfaddelay="1" prelfdelay="0.5" upldelay="2" Addelay="-2147483648"/>)", "Addelay", "Addelay", 6, "LsAdDelay"},
      {7, R"(<shareLink/>)", "shareLink", "urlFB", 7, "LastAdShownTime"},
      {8, R"(<AdIn pages="1__3"/>)", "AdIn", "pages", 8, "AdInPages"},
      {8, R"(<AdIn pages="1_2_3_4_5_6_7"/>)", "AdIn", "pages", 8, "AdInPages"},
      {9, R"(<Notification onesignal="app-proj"/>)", "Notification", "onesignal", 9, "AdInPages"},
      {9, R"(<Notification/>)", "Notification", "onesignal", 9, "AdInPages"},
      {0, "<Feed><PopUpLvls/></Feed>", "GameData", "", 0, ""},
      {0, "this is not XML", "GameData", "", 1, ""},
      {0, "<GameData><PopUpLvls RateInLvls=\"3\"", "GameData", "", 1, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = CommonLines();
    std::string text;
    if (c.line == 0) {
      text = c.replacement;
    } else {
      // Replacing a line keeps the numbers of the others, so stopLine equals line. Removing one
      // shifts the rest up, and the stop is then reported on the parent.
      if (c.replacement.empty())
        lines.erase(lines.begin() + (c.line - 1));
      else
        lines[static_cast<std::size_t>(c.line - 1)] = "  " + c.replacement;
      text = Join(lines);
    }
    // The cases share one fixture, so ids left by an earlier case would spoil the check below.
    notificationIds.clear();
    const FeedReading& r = ReadCommon(text);
    SCOPED_TRACE(text);
    // Must be fatal, as the lines below read through stop().
    ASSERT_TRUE(r.stop());
    EXPECT_EQ(r.stop()->element, c.element);
    EXPECT_EQ(r.stop()->attribute, c.attribute);
    EXPECT_EQ(r.stop()->line, c.stopLine);
    EXPECT_FALSE(r.stop()->reason.empty());
    EXPECT_EQ(LastStored(r), c.lastStored);
    // Nothing after the stop is read: the notification ids and more-games lists stay.
    EXPECT_TRUE(notificationIds.empty());
    EXPECT_TRUE(ad->MgImgLinkList.empty());
  }
}

TEST_F(FeedReadingTest, AStoppedReadingKeepsWhatCameBeforeAndLeavesTheRest) {
  // Without "Addelay": everything up to the texts is set; the delays, the share link, the
  // page switches, the notification ids and the more-games lists keep their values.
  std::vector<std::string> lines = CommonLines();
  lines.erase(lines.begin() + 5);
  const FeedReading& r = ReadCommon(Join(lines));
  ASSERT_TRUE(r.stop());
  EXPECT_EQ(r.stop()->element, "Addelay");
  EXPECT_EQ(ad->RateDesc, "rate us");
  EXPECT_EQ(ad->RateCoins, 500);
  // 41 and "kept" are the marks set in SetUp; 90 and the page list are the defaults. A whole feed
  // would have given 1.5, the feed's link, 60 and a 2 in the second page entry.
  EXPECT_FLOAT_EQ(ad->LcAdDelay, 41.f);
  EXPECT_EQ(ad->AdDelay, 90);
  EXPECT_EQ(ad->ShareUrl, "kept");
  EXPECT_EQ(ad->AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
  EXPECT_TRUE(notificationIds.empty());
  EXPECT_TRUE(ad->MgImgLinkList.empty());
  EXPECT_TRUE(Logged("common feed reading stopped at <Addelay>"));
}

TEST_F(FeedReadingTest, ValuesBeforeABadItemStayAndSevenPagesStoreSix) {
  std::vector<std::string> lines = CommonLines();
  // 3 and 9 are stored as they are read. The empty item between the two underscores stops the
  // reading, so 4 is not reached.
  lines[1] = R"(<PopUpLvls RateInLvls="3_9__4" ShareInLvls="5"/>)";
  ReadCommon(Join(lines));
  EXPECT_EQ(ad->RatingPopInLevels, (std::vector<int>{3, 9}));

  lines = CommonLines();
  // Six values fill the six entries and the seventh has no place, so the reading stops with the
  // six already stored.
  lines[7] = R"(<AdIn pages="1_2_3_4_5_6_7"/>)";
  ReadCommon(Join(lines));
  EXPECT_EQ(ad->AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

TEST_F(FeedReadingTest, AReplacedRotationListRestartsItsRotationEvenWhenTheReadingStops) {
  // The slots rest far along the default lists of three networks.
  ad->AdIndexAtRAdsList = 2;
  ad->AdIndexAtVideoRAdsList = 2;
  struct Case {
    const char* adType;
    std::vector<int> ads, videos;
  };
  // In the first case 3 is stored before "x" stops the reading. In the second the empty first item
  // stops it before RotationRewardType, so the videos keep 1, 2, 3. The third shows that 0 is
  // accepted as an item and that both lists are read to the end.
  const std::vector<Case> cases = {
      {R"(<AdType RotationType="2" RotationRewardType="3_x"/>)", {2}, {3}},
      // The first item is bad: the list was cleared and stays empty.
      {R"(<AdType RotationType="_2" RotationRewardType="1"/>)", {}, {1, 2, 3}},
      {R"(<AdType RotationType="0_0_0_2" RotationRewardType="1"/>)", {0, 0, 0, 2}, {1}},
  };
  for (const Case& c : cases) {
    // Put back for each case, because the reading before it replaced the lists and moved the
    // slots. Slot 2 is valid for three items but past the end of a list of one.
    ad->RotationAdsList = {1, 2, 3};
    ad->RotationVideoAdsList = {1, 2, 3};
    ad->AdIndexAtRAdsList = 2;
    ad->AdIndexAtVideoRAdsList = 2;
    std::vector<std::string> lines = CommonLines();
    lines[3] = c.adType;
    ReadCommon(Join(lines));
    SCOPED_TRACE(c.adType);
    EXPECT_EQ(ad->RotationAdsList, c.ads);
    EXPECT_EQ(ad->RotationVideoAdsList, c.videos);
    // The comparison is strict, so for the empty list of the second case it holds only if the slot
    // is below 0.
    EXPECT_LT(ad->AdIndexAtRAdsList, static_cast<int>(ad->RotationAdsList.size()));
    EXPECT_LT(ad->AdIndexAtVideoRAdsList, static_cast<int>(ad->RotationVideoAdsList.size()));
    ad->ShowAd();  // never indexes past the list, never divides by its length
  }
}

TEST_F(FeedReadingTest, TheCategoryFeedReadsTheGamesOwnElementOrFallsBackToCommon) {
  // The reader looks for an element named after the application's identifier, so the feed is built
  // around the real one.
  const std::string own = Application::identifier();
  const std::string feed = "<games>\n  <" + own +
                           R"( mimg="" linkto="market://own" MgLink="https://m/own" exitLink="https://e/own" onesignal="id1_p1"/>)" +
                           "\n" +
                           R"(  <common mimg="" linkto="market://common" MgLink="https://m/c" exitLink="https://e/c" onesignal="no_way"/>)" +
                           "\n</games>\n";
  const FeedReading& r = ReadCategory(feed);
  ASSERT_FALSE(r.stop()) << r.stop()->reason;
  EXPECT_TRUE(Logged("---------- found"));
  EXPECT_EQ(ad->MenuAdLinkTo, "market://own");
  EXPECT_EQ(ad->MgLink, "https://m/own");
  EXPECT_EQ(ad->ExitLink, "https://e/own");
  // "id1_p1" is split at the underscore into the two ids.
  EXPECT_EQ(notificationIds, (std::vector<std::pair<std::string, std::string>>{{"id1", "p1"}}));
  EXPECT_EQ(dummyUrlLoads, 1);
  EXPECT_EQ(notificationStarts, 1);

  // Another game of the category: "common", whose "onesignal" is never read.
  notificationIds.clear();
  // Changes the name the reader looks for, so the same feed text now has no element of its own and
  // "common" is used.
  reader->packageIdentifier = "com.example.other";
  const FeedReading& other = ReadCategory(feed);
  ASSERT_FALSE(other.stop());
  EXPECT_TRUE(Logged("not found"));
  EXPECT_EQ(ad->MenuAdLinkTo, "market://common");
  // "no_way" has the right form for a pair of ids, so the empty list means it was not read, rather
  // than refused.
  EXPECT_TRUE(notificationIds.empty());
  // The count was not reset, so 2 is one start for each of the two readings.
  EXPECT_EQ(notificationStarts, 2);
}

TEST_F(FeedReadingTest, EachMissingOrMalformedValueStopsTheCategoryReadingThere) {
  struct Case {
    std::string feed;
    std::string element, attribute;
    int line;
    // How often the case must start the notification service. A stop at a bad value gives 0.
    int notificationStarts;
  };
  const std::string own = Application::identifier();
  const std::vector<Case> cases = {
      {"<games>\n<other mimg=\"\"/>\n</games>", "common", "", 1, 0},
      {"<games>\n<" + own + " mimg=\"a.png\" linkto=\"x\" MgLink=\"y\" exitLink=\"z\" onesignal=\"nounderscore\"/>\n</games>",
       own, "onesignal", 2, 0},
      {"<games>\n<common mimg=\"a.png\"\n  MgLink=\"y\" exitLink=\"z\"/>\n</games>", "common", "linkto", 2, 0},
      {"<games>\n<common mimg=\"a.png\" linkto=\"x\"\n  MgLink=\"y\"/>\n</games>", "common", "exitLink", 2, 0},
      {"<game><common/></game>", "games", "", 0, 0},
      // A category feed that does not parse still starts the notification service.
      {"<games><common", "games", "", 1, 1},
  };
  for (const Case& c : cases) {
    // Reset for each case, so the count belongs to this reading alone.
    notificationStarts = 0;
    const FeedReading& r = ReadCategory(c.feed);
    SCOPED_TRACE(c.feed);
    ASSERT_TRUE(r.stop());
    EXPECT_EQ(r.stop()->element, c.element);
    EXPECT_EQ(r.stop()->attribute, c.attribute);
    EXPECT_EQ(r.stop()->line, c.line);
    EXPECT_EQ(notificationStarts, c.notificationStarts);
    // Matters for the case with the malformed "onesignal": its stop must record the fault without
    // repeating the text of the ids.
    EXPECT_EQ(r.stop()->value.find("nounderscore"), std::string::npos) << "ids are never written out";
  }
}

TEST_F(FeedReadingTest, TheIdsReachTheNotificationServiceWhenItIsInTheRun) {
  // The reset comes before the controller is added and the feed is read. The ids are then looked
  // for on the component itself and not in the fixture's notificationIds.
  KitServicesLink::ResetStatics();
  NotificationController* notifications = GameObject::Create("Notifications")->AddComponent<NotificationController>();
  ReadCommon(Join(CommonLines()));
  // The same "app_proj" as in the whole feed: the part before the underscore becomes
  // OneSignalAppID, the part after it GoogleProjectID.
  EXPECT_EQ(notifications->OneSignalAppID, "app");
  EXPECT_EQ(notifications->GoogleProjectID, "proj");
}

TEST_F(FeedReadingTest, TheBundledFeedsReadToTheEnd) {
  // The flag picks the reader: true for the common feed, false for the category feed.
  for (const auto& [file, common] : {std::pair{"allcomman.xml", true}, std::pair{"Driving.xml", false}}) {
    const HttpResult body = FeedFetch::ReadBundled(std::string("bundled:/ads2018/") + file);
    // Fatal, so that a file that could not be read is reported as such and not as a feed that does
    // not parse.
    ASSERT_TRUE(body.ok) << body.error;
    const FeedReading& r = common ? ReadCommon(body.body) : ReadCategory(body.body);
    EXPECT_FALSE(r.stop()) << file << ": " << r.stop()->reason;
  }
  // Addresses and links are gathered separately and can differ when the numbering has gaps, so
  // both counts are checked.
  EXPECT_EQ(ad->MgImgLinkList.size(), 4u);
  EXPECT_EQ(ad->MgLinkToList.size(), 4u);
  EXPECT_FALSE(ad->MenuAdImgLink.empty());
  EXPECT_TRUE(Logged("---------- found")) << "the bundled category feed has this game's own element";
}

}  // namespace
}  // namespace overhill::test
