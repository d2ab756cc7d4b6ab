/*
 * Checks how the wallet, the stored flag arrays and the level and score records behave at their
 * limits, against a preference store opened in the test's profile directory. Tests set preference
 * values, call StoreManager, and compare what it returns with what is stored afterwards. The
 * arrays are saved as Base64 text over a type byte, a four-byte count with the low byte first, and
 * the flags packed eight to a byte. The fixture counts wallet events, so a missing or doubled
 * notice shows up as a wrong number.
 */
#include <climits>
#include <string>
#include <vector>

#include "platform/store/Base64.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsTool.h"
#include "progress/GameEnums.h"
#include "progress/StoreManager.h"
#include "support/TestWorld.h"
#include "ui/AdManagerLink.h"

namespace overhill {
namespace {

class StoreManagerTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
    StoreManager::coinsUpdatedEvent.Add([this] { ++events; });
  }
  static std::string Text(std::initializer_list<unsigned char> bytes) {
    return Base64::Encode(std::string(bytes.begin(), bytes.end()));
  }
  int events = 0;
};

TEST_F(StoreManagerTest, WalletClampsInSixtyFourBitsAndRaisesTheEventEveryTime) {
  struct Case {
    int start;
    int add;      // AddCoins amount, or 0 with deduct set
    int deduct;
    int expected;
  };
  // Balances stay between 0 and INT_MAX: 10 minus INT_MIN is 2147483658, past the top, so it ends
  // at 2147483647.
  const std::vector<Case> cases = {
      {0, 25, 0, 25},
      {100, -250, 0, 0},                   // a negative amount stops at 0
      {INT_MAX - 5, 100, 0, INT_MAX},      // would wrap in 32 bits
      {INT_MAX, INT_MAX, 0, INT_MAX},
      {10, 0, 50, 0},                      // deduction above the balance
      {10, 0, INT_MIN, INT_MAX},           // deducting INT_MIN would wrap
      {4999, 0, 5000, 0},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetInt(GameEnums::totalCoins, c.start);
    StoreManager::GetCoins();
    // Reset after the setup calls, so the count covers just the one change under test.
    events = 0;
    if (c.deduct != 0) StoreManager::DeductCoins(c.deduct);
    else StoreManager::AddCoins(c.add, false);
    EXPECT_EQ(StoreManager::totalCoins, c.expected) << c.start << " " << c.add << " " << c.deduct;
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::totalCoins), c.expected);
    EXPECT_EQ(events, 1);
  }
}

TEST_F(StoreManagerTest, AddCoinsLogsAndToastsOnlyPositiveAmountsWithTheKit) {
  EXPECT_EQ(StoreManager::GetCoins(), 0);  // fresh install
  StoreManager::AddCoins(25, true);        // no kit: no toast, but coins and event
  EXPECT_EQ(StoreManager::GetCoins(), 25);
  EXPECT_TRUE(Logged("-->> AddCoins 25"));

  std::vector<std::string> toasts;
  AdManagerLink::runActions = [](int, int, int) {};
  AdManagerLink::showToast = [&](const std::string& t) { toasts.push_back(t); };
  StoreManager::AddCoins(0, true);
  StoreManager::AddCoins(7, false);
  StoreManager::AddCoins(40, true);
  EXPECT_EQ(toasts, std::vector<std::string>{"40 Coins added"});
  // All four additions count, the one of 0 included: listeners hear of each call, not just of each
  // change.
  EXPECT_EQ(events, 4);
}

TEST_F(StoreManagerTest, BoolArraysUseTheStoredByteLayout) {
  struct Case {
    std::vector<bool> values;
    std::string text;
  };
  std::vector<bool> thirteen(13, false), fourteen(14, false);
  thirteen[0] = fourteen[0] = true;
  // For 13 flags the bits take two bytes, for 3 just one; 5 is binary 101, which reads true,
  // false, true from the lowest bit.
  const std::vector<Case> cases = {
      {{true, false, true}, Text({2, 3, 0, 0, 0, 5})},
      {thirteen, Text({2, 13, 0, 0, 0, 1, 0})},
      {fourteen, Text({2, 14, 0, 0, 0, 1, 0})},
      {{}, Text({2, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(StoreManager::SaveBoolArray("flags", c.values));
    EXPECT_EQ(PlayerPrefs::GetString("flags"), c.text);
    EXPECT_EQ(StoreManager::LoadBoolArray("flags", false, 99), c.values);
  }
  EXPECT_EQ(StoreManager::LoadBoolArray("absent", false, 13), std::vector<bool>(13, false));
}

TEST_F(StoreManagerTest, UnreadableArraysAreReportedAndLeftAlone) {
  struct Case {
    std::string stored;
    std::string logLine;
  };
  const std::vector<Case> cases = {
      {Text({2, 3, 0}), "Corrupt preference file for flags"},
      {"not*base64!", "Corrupt preference file for flags"},
      {Text({1, 3, 0, 0, 0, 5}), "flags is not a boolean array"},
      {Text({2, 0xff, 0xff, 0xff, 0xff, 5}), "Corrupt preference file for flags"},  // count -1
      {Text({2, 0x01, 0x00, 0x01, 0x00, 5}), "Corrupt preference file for flags"},  // 65,537
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetString("flags", c.stored);
    EXPECT_TRUE(StoreManager::LoadBoolArray("flags", true, 5).empty()) << c.stored;
    EXPECT_TRUE(Logged(c.logLine)) << c.stored;
    // A failed load leaves the text as it was, so the player's data is not replaced by defaults.
    EXPECT_EQ(PlayerPrefs::GetString("flags"), c.stored);
  }
  // A count larger than the stored bits reads the missing elements as false.
  PlayerPrefs::SetString("flags", Text({2, 12, 0, 0, 0, 0x81}));
  // 0x81 sets bits 0 and 7; flags 8 to 11 would lie in a second byte that is not stored.
  std::vector<bool> expected(12, false);
  expected[0] = expected[7] = true;
  EXPECT_EQ(StoreManager::LoadBoolArray("flags", false, 1), expected);
  // The other kind under the key reads as absent.
  PlayerPrefs::SetInt("number", 4);
  // The result is empty, not the two fallback flags an absent key gives.
  EXPECT_EQ(StoreManager::LoadBoolArray("number", false, 2).size(), 0u);
}

TEST_F(StoreManagerTest, TheGameAndTheDumpReadEveryStoredArrayAlike) {
  // Texts the game and `prefs dump` used to read differently: short bits, bytes left over, a
  // count beyond the cap with every bit present.
  std::string overCap = std::string("\x02\x01\x00\x01\x00", 5) + std::string(8193, '\0');
  // 65,537 flags need 8,193 bytes, because 8,192 hold just 65,536; so the overCap text is refused
  // for its count and not for missing bits.
  const std::vector<std::string> texts = {
      Text({2, 3, 0, 0, 0}),              // count 3, no bits stored
      Text({2, 12, 0, 0, 0, 0x81}),       // count 12, one byte of bits
      Text({2, 3, 0, 0, 0, 5, 0xff}),     // a byte more than the count needs
      Base64::Encode(overCap),            // 65,537 elements, all there
      Text({2, 3, 0, 0, 0, 5}),           // well formed
      Text({1, 3, 0, 0, 0, 5}),           // another array type
  };
  for (std::size_t i = 0; i < texts.size(); ++i)
    PlayerPrefs::SetString("flags" + std::to_string(i), texts[i]);
  // The dump is given the profile by its path, so the store is closed around it and reopened for
  // the game's side of the comparison.
  PlayerPrefs::Close();
  const Json dump = Json::parse(PrefsTool::DumpJson(profileDir.string()))["prefs"];
  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string key = "flags" + std::to_string(i);
    const std::vector<bool> game = StoreManager::LoadBoolArray(key, true, 7);
    const Json& shown = dump[key];
    // Empty means the game refused the text, and the dump must then offer no decoded form.
    if (game.empty()) {
      EXPECT_FALSE(shown.contains("decoded")) << key << " " << shown.dump();
    } else {
      ASSERT_TRUE(shown.contains("decoded")) << key << " " << shown.dump();
      EXPECT_EQ(shown["decoded"].get<std::vector<bool>>(), game) << key;
    }
  }
  // Agreement alone would also hold if both sides refused everything, so three results are pinned.
  EXPECT_EQ(StoreManager::LoadBoolArray("flags0", true, 7), std::vector<bool>(3, false));
  EXPECT_EQ(StoreManager::LoadBoolArray("flags2", true, 7), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(StoreManager::LoadBoolArray("flags3", true, 7).empty());
}

// Levels are numbered from 0 and the stored value is how many are unlocked: with 2 unlocked, level
// 1 is the newest, so finishing it gives 3, while finishing level 0 again changes nothing.
TEST_F(StoreManagerTest, UnlockRaisesOnlyFromTheNewestLevelAndBestScoreOnlyWhenBeaten) {
  EXPECT_EQ(StoreManager::ApplyLevelUnlock(0), 2);  // fresh install
  EXPECT_EQ(StoreManager::ApplyLevelUnlock(0), 2);  // replaying the first level
  EXPECT_EQ(StoreManager::ApplyLevelUnlock(1), 3);
  EXPECT_EQ(StoreManager::ApplyLevelUnlock(7), 4);  // beyond the newest still counts one
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted), 4);

  StoreManager::ApplyBestScore(200);
  StoreManager::ApplyBestScore(150);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::bestScore), 200);
}

// An edited or damaged "challangesDone" neither overflows nor locks the first level away.
TEST_F(StoreManagerTest, UnlockFromAStoredCountOutOfRangeStaysInRange) {
  // A count below 1 is taken as 1, so finishing a level gives 2; at the largest int it stays there
  // rather than adding one and wrapping.
  const struct {
    int stored, level, expected;
  } cases[] = {
      {std::numeric_limits<int>::min(), 0, 2},
      {-5, 0, 2},
      {0, 3, 2},
      {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
       std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetInt(GameEnums::levelsCompleted, c.stored);
    EXPECT_EQ(StoreManager::ApplyLevelUnlock(c.level), c.expected);
  }
}

}  // namespace
}  // namespace overhill
