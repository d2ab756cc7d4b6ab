#include "platform/store/PlayerPrefs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/PrefsDatabase.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class PlayerPrefsTest : public TestWorld {};

TEST_F(PlayerPrefsTest, KeepsEachKindAndReadsTheOtherKindAsTheDefault) {
  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  EXPECT_TRUE(std::filesystem::exists(profileDir / "prefs.sqlite3"));

  PlayerPrefs::SetInt("totalCoins", 2147483647);
  PlayerPrefs::SetInt("negative", -5);
  PlayerPrefs::SetString("name", "Ünïcode \"quoted\" text");
  // Keys that would break SQL built from text must be plain keys here.
  PlayerPrefs::SetString("'; DROP TABLE prefs; --", "still a key");
  PlayerPrefs::SetString("", "empty key");

  EXPECT_EQ(PlayerPrefs::GetInt("totalCoins"), 2147483647);
  EXPECT_EQ(PlayerPrefs::GetInt("negative", 9), -5);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ünïcode \"quoted\" text");
  EXPECT_EQ(PlayerPrefs::GetString("'; DROP TABLE prefs; --"), "still a key");
  EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");

  // Missing keys and keys of the other kind give the caller's default.
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("name", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetString("totalCoins", "d"), "d");

  // Overwriting, also with the other kind, leaves one value of the new kind.
  PlayerPrefs::SetInt("totalCoins", 10);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoins"), 10);
  PlayerPrefs::SetString("totalCoins", "ten");
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoins", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("totalCoins"), "ten");

  EXPECT_TRUE(PlayerPrefs::HasKey("negative"));
  PlayerPrefs::DeleteKey("negative");
  EXPECT_FALSE(PlayerPrefs::HasKey("negative"));
  EXPECT_EQ(PlayerPrefs::GetInt("negative", 4), 4);

  const auto all = PlayerPrefs::All();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].key, "");  // ordered by key
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(PlayerPrefs::All().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, WithoutAnOpenProfileKeepsValuesInMemoryOnly) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "two");
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("b"), "two");
  EXPECT_FALSE(PlayerPrefs::isOpen());
  EXPECT_EQ(PlayerPrefs::path(), "");
  int notices = 0;
  for (const auto& line : logLines()) notices += line.find("in memory") != std::string::npos;
  EXPECT_EQ(notices, 1);

  // A reset is a fresh process: the memory store is gone.
  Frame::ResetWorld();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, ValuesWrittenByAnotherProcessAreThereOnReopen) {
  const std::string dir = (profileDir / "nested" / "profile").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child ends without closing the store, as a crashing game would.
    bool opened = PlayerPrefs::Open(dir);
    PlayerPrefs::SetInt("levelsUnlocked", 12);
    PlayerPrefs::SetString("vehicle", "jeep");
    PlayerPrefs::SetInt("scratch", 1);
    PlayerPrefs::DeleteKey("scratch");
    _exit(opened ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  ASSERT_TRUE(PlayerPrefs::Open(dir));
  EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlocked"), 12);
  EXPECT_EQ(PlayerPrefs::GetString("vehicle"), "jeep");
  EXPECT_FALSE(PlayerPrefs::HasKey("scratch"));
  EXPECT_EQ(PlayerPrefs::path(), (std::filesystem::path(dir) / "prefs.sqlite3").string());
}

TEST_F(PlayerPrefsTest, ABatchKeepsItsSetsUntilItsLastScopeEndsThenWritesThemAll) {
  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  PlayerPrefs::SetInt("before", 1);
  auto onDisk = [] {
    std::vector<std::string> keys;
    for (const PrefEntry& e : PrefsDatabase::OpenReadOnly(PlayerPrefs::path())->All())
      keys.push_back(e.key);
    return keys;
  };
  using Keys = std::vector<std::string>;
  {
    const PlayerPrefs::WriteBatch frame;
    EXPECT_FALSE(PlayerPrefs::SetInt("SessionCount", 2));  // kept, not on disk yet
    {
      const PlayerPrefs::WriteBatch inner;
      PlayerPrefs::SetString("firstTime", "no");
    }
    PlayerPrefs::DeleteKey("before");
    PlayerPrefs::Poll();  // the frame's retry waits for the batch too
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 2);  // reads see the sets at once
    EXPECT_EQ(PlayerPrefs::GetString("firstTime"), "no");
    EXPECT_EQ(PlayerPrefs::status().unsaved, 3);
    EXPECT_EQ(onDisk(), Keys{"before"});
  }
  EXPECT_EQ(onDisk(), (Keys{"SessionCount", "firstTime"}));
  EXPECT_EQ(PlayerPrefs::status(), SaveStatus{});

  // Save inside a batch still writes at once, as a player's explicit save must.
  const PlayerPrefs::WriteBatch frame;
  PlayerPrefs::SetInt("coins", 5);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(onDisk(), (Keys{"SessionCount", "coins", "firstTime"}));
}

}  // namespace
}  // namespace overhill::test
