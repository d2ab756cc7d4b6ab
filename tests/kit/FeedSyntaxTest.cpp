// The feeds' value syntax and the resolution of the addresses they hold.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "kit/FeedAddress.h"
#include "kit/FeedValue.h"

namespace overhill {
namespace {

// A text is accepted only if the whole of it is one decimal integer. White space may surround the
// number but not split it, so " -7 " reads as -7 while "1 2" is refused. A sign needs a digit
// straight after it, which rules out "+" and "+-3".
TEST(FeedValueTest, IntegersTakeASignAndWhiteSpaceAndStayWithin32Bits) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // The two ends of the int range are accepted exactly. One step further is refused rather than
  // wrapped or clamped, and so is a number with far too many digits.
  const std::vector<Case> cases = {
      {"90", 90},          {" -7 ", -7},        {"+12", 12},          {"\t3\n", 3},
      {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"2147483648", std::nullopt},   // one past 32 bits
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},  {"  ", std::nullopt}, {"1.5", std::nullopt}, {"12abc", std::nullopt},
      {"0x10", std::nullopt}, {"+-3", std::nullopt}, {"1 2", std::nullopt}, {"+", std::nullopt},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a reason left by an earlier refusal cannot satisfy the
    // check below.
    std::string why;
    EXPECT_EQ(FeedValue::Integer(c.text, &why), c.expected) << '"' << c.text << '"';
    if (!c.expected) {
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
}

TEST(FeedValueTest, CountsRefuseNegativeValues) {
  std::string why;
  // Zero is the lowest count. "-1" is a well-formed integer that a call without kCount would take,
  // so the reason has to speak of the range and not of the syntax.
  EXPECT_EQ(FeedValue::Integer("0", &why, FeedValue::kCount), 0);
  EXPECT_EQ(FeedValue::Integer("-1", &why, FeedValue::kCount), std::nullopt);
  EXPECT_NE(why.find("out of range"), std::string::npos);
}

TEST(FeedValueTest, SecondsAreFiniteNonNegativeDecimalsWithAPointInAnyLocale) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  // The accepted values are all exact in binary, so comparing floats for equality is sound here.
  // "1e39" would still fit a double but exceeds the largest float, about 3.4e38, while "1e400"
  // exceeds a double too, so the two overflow at different widths.
  const std::vector<Case> cases = {
      {"1.5", 1.5f}, {" 2 ", 2.f}, {"+0.25", 0.25f}, {"0", 0.f}, {"1e1", 10.f},
      {"1,5", std::nullopt},   // a decimal comma is not read as a point
      {"-1", std::nullopt},    {"nan", std::nullopt}, {"inf", std::nullopt},
      {"1e39", std::nullopt},  // beyond a 32-bit float
      {"1e400", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"2s", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(FeedValue::Seconds(c.text, &why), c.expected) << '"' << c.text << '"';
  }
}

TEST(FeedValueTest, ListItemsSplitAtEveryUnderscore) {
  using Items = std::vector<std::string_view>;
  // The number of items is one more than the number of underscores. Empty parts are kept, so
  // "1__2" gives three items and later ones hold their position. The items are string_views, which
  // own no characters, so the text they point into must outlive them.
  EXPECT_EQ(FeedValue::ListItems("3_7_12"), (Items{"3", "7", "12"}));
  EXPECT_EQ(FeedValue::ListItems("2"), (Items{"2"}));
  // Empty text gives one empty item, not an empty list.
  EXPECT_EQ(FeedValue::ListItems(""), (Items{""}));
  EXPECT_EQ(FeedValue::ListItems("1__2"), (Items{"1", "", "2"}));
  EXPECT_EQ(FeedValue::ListItems("1_"), (Items{"1", ""}));
}

TEST(FeedValueTest, PairsAreTwoTextsJoinedByOneUnderscore) {
  std::string why;
  // Exactly one underscore is required: "app-123" has none and "a_b_c" has two. Either half may be
  // empty, so a caller that needs both texts must check them itself.
  EXPECT_EQ(FeedValue::Pair("app_123", &why), (std::pair<std::string, std::string>{"app", "123"}));
  EXPECT_EQ(FeedValue::Pair("_", &why), (std::pair<std::string, std::string>{"", ""}));
  EXPECT_EQ(FeedValue::Pair("app-123", &why), std::nullopt);
  EXPECT_EQ(FeedValue::Pair("a_b_c", &why), std::nullopt);
}

TEST(FeedAddressTest, PictureAddressesResolveAgainstWhereTheFeedCameFrom) {
  struct Case {
    const char* base;
    const char* ref;
    const char* expected;
  };
  // A relative reference replaces what follows the last slash of the base path, a leading "/"
  // replaces the whole path, and "//" keeps only the scheme. Surplus ".." steps stop at the root:
  // from /ads2018/ the first of three removes the folder and the other two change nothing. The
  // base's query is dropped, the reference's own is kept.
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8018/ads2018/Driving.xml", "pictures/a.png", "http://127.0.0.1:8018/ads2018/pictures/a.png"},
      {"https://cdn.example/ads2018/allcomman.xml", "pictures/a.png", "https://cdn.example/ads2018/pictures/a.png"},
      {"https://cdn.example/ads2018/allcomman.xml", "/img/a.png", "https://cdn.example/img/a.png"},
      {"https://cdn.example/ads2018/allcomman.xml", "../img/a.png", "https://cdn.example/img/a.png"},
      {"https://cdn.example/ads2018/allcomman.xml", "../../../a.png", "https://cdn.example/a.png"},
      {"https://cdn.example/ads2018/allcomman.xml", "./x/./y.png?v=2", "https://cdn.example/ads2018/x/y.png?v=2"},
      {"https://cdn.example/ads2018/allcomman.xml", "//other.example/a.png", "https://other.example/a.png"},
      {"https://cdn.example/ads2018/allcomman.xml", "https://other.example/a.png", "https://other.example/a.png"},
      {"https://cdn.example/ads2018/x.xml?cache=1", "a.png", "https://cdn.example/ads2018/a.png"},
      {"bundled:/ads2018/allcomman.xml", "pictures/a.png", "bundled:/ads2018/pictures/a.png"},
      // An empty configuration host gives addresses with no host: the bundled tree.
      {"/ads2018/Driving.xml", "pictures/a.png", "bundled:/ads2018/pictures/a.png"},
      {"bundled:/ads2018/allcomman.xml", "market://details?id=x", "market://details?id=x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FeedAddress::Resolve(c.base, c.ref), c.expected) << c.base << " + " << c.ref;
}

TEST(FeedAddressTest, BundledAddressesStayInsideTheFeedFolder) {
  struct Case {
    const char* address;
    std::optional<std::string> file;
  };
  // The /ads2018/ prefix is exchanged for the given folder and the query is dropped. A ".." is
  // judged by where the path ends: x/../pictures/a.png stays inside and passes, ../settings.json
  // leaves and is refused. The bare folder, a host, a backslash and any other scheme also give no
  // file.
  const std::vector<Case> cases = {
      {"bundled:/ads2018/allcomman.xml", "F/allcomman.xml"},
      {"/ads2018/Driving.xml", "F/Driving.xml"},
      {"bundled:/ads2018/pictures/a.png?v=1", "F/pictures/a.png"},
      {"bundled:/ads2018/x/../pictures/a.png", "F/pictures/a.png"},
      {"bundled:/ads2018/../settings.json", std::nullopt},
      {"bundled:/ads2018/../../etc/passwd", std::nullopt},
      {"bundled:/other/a.png", std::nullopt},
      {"bundled:/ads2018/", std::nullopt},
      {"bundled://host/ads2018/a.xml", std::nullopt},
      {"bundled:/ads2018/a\\..\\b.xml", std::nullopt},
      {"https://cdn.example/ads2018/a.xml", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FeedAddress::BundledFile(c.address, "F"), c.file) << c.address;
}

}  // namespace
}  // namespace overhill
