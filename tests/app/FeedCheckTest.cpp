// `overhill feed check` on the bundled feeds and on broken copies of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/FeedCheck.h"
#include "support/FileText.h"

namespace overhill {
using test::ReadFile;
namespace {

// Runs the feed check inside the test process and judges it by its exit code and the text of its
// report. Check makes one run and leaves its report in output, which the next run replaces, so
// expectations on the text must follow the run they are about. BrokenCopy writes an altered feed
// into a scratch folder made afresh for each test. The cases pin three exit codes: 0 for a feed
// read to its end, 1 for one that stops the reading, 2 for a file that is not there.
const std::string kFeeds = std::string(OVERHILL_ASSETS_DIR) + "/feeds";

class FeedCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps test processes that run side by side out of each other's folder,
    // which TearDown deletes whole.
    dir = std::filesystem::temp_directory_path() / ("overhill-feedcheck-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  int Check(const std::string& file, const std::string& kind, const std::string& package = "") {
    std::ostringstream out;
    const int code = FeedCheck::Run({file, kind, package, ""}, out);
    output = out.str();
    return code;
  }
  // A copy of a bundled feed with one text replaced.
  std::string BrokenCopy(const std::string& name, const std::string& from, const std::string& to) {
    std::string text = ReadFile(kFeeds + "/" + name);
    const auto at = text.find(from);
    // An ASSERT cannot be used in a function that returns a value. If the text is gone from the
    // feed, this records which text, and the replace below then throws because its position is
    // npos.
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    const auto file = dir / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Check opens the file.
    std::ofstream(file) << text;
    return file.string();
  }

  std::filesystem::path dir;
  std::string output;
};

TEST_F(FeedCheckTest, TheBundledCommonFeedReadsToTheEndAndListsEveryValue) {
  EXPECT_EQ(Check(kFeeds + "/allcomman.xml", "common"), 0) << output;
  // An entry with a value pins that value, while a bare name only has to appear. Lists count from
  // zero, so entry 3 goes with more-games-4.png.
  for (const char* field : {"RatingPopInLevels = [3, 7, 11]", "SharingPopInLevels", "RateCoins = 500", "ShareCoins",
                            "RotationAdsList", "RotationVideoAdsList", "RateDesc", "ShareDesc", "LcAdDelay = 1.5",
                            "LfAdDelay", "PreLfAdDelay", "LsAdDelay", "AdDelay = 60", "LastAdShownTime = -60",
                            "ShareUrl", "AdInPages = [1, 0, 0, 4, 0, 6]", "OneSignalAppID = (set",
                            "GoogleProjectID", "MgImgLinkList[3] = pictures/more-games-4.png",
                            "MgLinkToList[3]", "picture pictures/more-games-1.png: found beside the feed",
                            "read to the end"})
    EXPECT_NE(output.find(field), std::string::npos) << field << "\n" << output;
  EXPECT_EQ(output.find("5d3c1a7e"), std::string::npos) << "ids are not printed";
}

TEST_F(FeedCheckTest, TheBundledCategoryFeedReadsForThisGameAndForAnother) {
  EXPECT_EQ(Check(kFeeds + "/Driving.xml", "category"), 0) << output;
  EXPECT_NE(output.find("element = com.overhill.hillrace"), std::string::npos) << output;
  EXPECT_NE(output.find("picture pictures/menu-advert.png: found beside the feed"), std::string::npos) << output;
  EXPECT_EQ(Check(kFeeds + "/Driving.xml", "category", "com.example.other"), 0) << output;
  EXPECT_NE(output.find("element = common"), std::string::npos) << output;
}

TEST_F(FeedCheckTest, ABrokenCopyExitsOneNamingWhereAndWhy) {
  struct Case {
    std::string file, kind, from, to, expected;
  };
  // The line numbers are those of the feed, so they move when lines are added above them there.
  // Items within a value count from one: "1__3" splits into 1, nothing and 3, hence "item 2 is
  // empty".
  const std::vector<Case> cases = {
      {"allcomman.xml", "common", R"(Addelay="60")", R"(Addelay="sixty")",
       "stopped at <Addelay> attribute Addelay value \"sixty\" (line 13): not an integer"},
      {"allcomman.xml", "common", R"(RotationType="1_2_3")", R"(RotationType="1__3")",
       "stopped at <AdType> attribute RotationType value \"1__3\" (line 10): item 2 is empty"},
      {"allcomman.xml", "common", R"(<Coins RateCoins="500" ShareCoins="300" />)", "",
       "stopped at <Coins> (line 7): missing element"},
      {"allcomman.xml", "common", "</GameData>", "", "not XML"},
      {"Driving.xml", "category", R"(linkto="market://details?id=com.overhill.dunerally")", "",
       "stopped at <com.overhill.hillrace> attribute linkto"},
  };
  for (const Case& c : cases) {
    // Cases on the same feed write to the same path, but each starts from the bundled text, so
    // faults do not add up.
    const std::string file = BrokenCopy(c.file, c.from, c.to);
    EXPECT_EQ(Check(file, c.kind), 1) << output;
    EXPECT_NE(output.find(c.expected), std::string::npos) << c.expected << "\n" << output;
  }
  // The copy's pictures are not beside it: the check says so without failing the reading.
  EXPECT_EQ(Check(BrokenCopy("allcomman.xml", "Enjoying", "Liking"), "common"), 0);
  EXPECT_NE(output.find("NOT found beside the feed"), std::string::npos) << output;
  EXPECT_EQ(Check((dir / "missing.xml").string(), "common"), 2);
}

}  // namespace
}  // namespace overhill
