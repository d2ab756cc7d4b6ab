/*
 * Exercises PrefsTool on real store files in the fixture's temporary profile folder and compares
 * the results with what PlayerPrefs writes and reads there. Data crosses in both directions: one
 * test saves through PlayerPrefs and dumps with the tool, another saves with the tool and reads
 * back through PlayerPrefs. The last test puts bytes that are no database in the store's place and
 * expects an exception with the folder unchanged.
 */
#include "platform/store/PrefsTool.h"

#include <filesystem>
#include <fstream>

#include "platform/store/BoolArrayText.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

namespace fs = std::filesystem;

class PrefsToolTest : public TestWorld {};

TEST_F(PrefsToolTest, DumpShowsEveryKeyWithKindValueAndDecodedBoolArrays) {
  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  PlayerPrefs::SetInt("totalCoins", 250);
  PlayerPrefs::SetString("playerName", "Ada");
  PlayerPrefs::SetString("unlocked", BoolArrayText::Encode({true, false, true}));
  // Closed before the dump, so the tool can only show what reached the file.
  PlayerPrefs::Close();

  const Json dump = Json::parse(PrefsTool::DumpJson(profileDir.string()));
  EXPECT_EQ(dump["path"], (profileDir / "prefs.sqlite3").string());
  const Json& prefs = dump["prefs"];
  ASSERT_EQ(prefs.size(), 3u);
  EXPECT_EQ(prefs["totalCoins"], Json({{"kind", "int"}, {"value", 250}}));
  EXPECT_EQ(prefs["playerName"], Json({{"kind", "string"}, {"value", "Ada"}}));
  EXPECT_EQ(prefs["unlocked"]["value"], BoolArrayText::Encode({true, false, true}));
  EXPECT_EQ(prefs["unlocked"]["decoded"], Json({true, false, true}));
}

TEST_F(PrefsToolTest, GetAndSetWorkOnTheProfileFile) {
  const std::string dir = (profileDir / "tool").string();
  // These reads must come before the first Set, while the folder is still missing. Get then gives
  // no value and DumpJson an empty prefs object.
  EXPECT_FALSE(PrefsTool::Get(dir, "x").has_value());
  EXPECT_FALSE(fs::exists(dir)) << "reading must not create a store";
  EXPECT_EQ(Json::parse(PrefsTool::DumpJson(dir))["prefs"], Json::object());

  std::string error;
  ASSERT_TRUE(PrefsTool::Set(dir, "coins", "-12", PrefKind::Int, &error)) << error;
  ASSERT_TRUE(PrefsTool::Set(dir, "name", "12x", PrefKind::String, &error)) << error;
  // Each text fails as an int in its own way: trailing letters, nothing at all, one above the
  // 32-bit maximum 2147483647, a fraction, a leading space. The error is cleared each round so
  // that an earlier message cannot satisfy the check.
  for (const char* bad : {"12x", "", "2147483648", "1.5", " 3"}) {
    error.clear();
    EXPECT_FALSE(PrefsTool::Set(dir, "coins", bad, PrefKind::Int, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  // The value 3 is valid as either kind, so only the empty key can cause the refusal.
  for (const PrefKind kind : {PrefKind::Int, PrefKind::String}) {
    error.clear();
    EXPECT_FALSE(PrefsTool::Set(dir, "", "3", kind, &error)) << "a nameless value";
    EXPECT_NE(error.find("the key is empty"), std::string::npos) << error;
  }
  EXPECT_FALSE(PrefsTool::Get(dir, "").has_value());
  // A key keeps its kind: the game would take a number stored as a text for a missing one.
  error.clear();
  EXPECT_FALSE(PrefsTool::Set(dir, "coins", "500", PrefKind::String, &error));
  EXPECT_NE(error.find("coins holds a whole number, which the game reads as such: set it with --int"),
            std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(PrefsTool::Set(dir, "name", "7", PrefKind::Int, &error));
  EXPECT_NE(error.find("set it with --string"), std::string::npos) << error;
  // Still the -12 of the first Set: none of the refused writes in between changed the value or its
  // kind.
  const auto coins = PrefsTool::Get(dir, "coins");
  ASSERT_TRUE(coins.has_value());
  EXPECT_EQ(coins->kind, PrefKind::Int);
  EXPECT_EQ(coins->intValue, -12);

  // What the tool wrote is what the game reads.
  ASSERT_TRUE(PlayerPrefs::Open(dir));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), -12);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "12x");
}

TEST_F(PrefsToolTest, DamagedStoreIsReportedAndLeftAlone) {
  const fs::path file = profileDir / "prefs.sqlite3";
  // A SQLite database starts with a fixed header text, which a run of one repeated byte lacks.
  std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
  EXPECT_THROW(PrefsTool::DumpJson(profileDir.string()), PrefsError);
  EXPECT_THROW(PrefsTool::Set(profileDir.string(), "k", "v", PrefKind::String), PrefsError);
  EXPECT_EQ(fs::file_size(file), 4096u);
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(profileDir)) ++files;
  // The one entry is the damaged file itself, so even a lock file or a renamed copy would fail
  // this.
  EXPECT_EQ(files, 1) << "nothing may be moved or added beside a damaged store";
}

}  // namespace
}  // namespace overhill::test
