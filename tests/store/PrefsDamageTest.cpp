// A damaged store is kept aside, the game is warned, and a fresh store works.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

namespace fs = std::filesystem;

class PrefsDamageTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    token_ = Log::AddListener([this](LogLevel level, const std::string& text) {
      if (level == LogLevel::Warning) warnings.push_back(text);
    });
  }
  void TearDown() override {
    Log::RemoveListener(token_);
    TestWorld::TearDown();
  }

  std::vector<std::string> warnings;
  std::string file() const { return (profileDir / "prefs.sqlite3").string(); }

  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(profileDir)) {
      const std::string name = e.path().filename().string();
      if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
          !name.ends_with("-shm"))
        found.push_back(e.path());
    }
    return found;
  }

 private:
  std::uint64_t token_ = 0;
};

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(p, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Garbage(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
  return bytes;
}

TEST_F(PrefsDamageTest, GarbageFileIsKeptAsideWithItsLogAndAFreshStoreWorks) {
  const std::string garbage = Garbage(5000);
  Write(file(), garbage);
  Write(file() + "-wal", "not a log either");

  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
  EXPECT_NE(aside[0].filename().string().find("prefs.sqlite3.corrupt-2"), std::string::npos);
  EXPECT_EQ(Read(aside[0]), garbage);
  EXPECT_EQ(Read(aside[0].string() + "-wal"), "not a log either");

  PlayerPrefs::SetInt("fresh", 1);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
  EXPECT_EQ(SetAside().size(), 1u) << "a healthy store must not be moved";
}

std::string Value(int i) { return std::to_string(i) + ":" + std::string(200, char('a' + i % 26)); }

TEST_F(PrefsDamageTest, StoreWithDamagedPagesIsKeptAsideAndEveryRowThatReadsIsCarriedOver) {
  // A real store whose header is intact but some of whose table pages are overwritten: only
  // the integrity check can tell, and the rows on the other pages still read.
  constexpr int kKeys = 400;
  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  for (int i = 0; i < kKeys; ++i) PlayerPrefs::SetString("key" + std::to_string(i), Value(i));
  PlayerPrefs::SetInt("totalCoins", 4208);
  PlayerPrefs::Close();
  ASSERT_GT(fs::file_size(file()), 8 * 4096u);
  Write(file(), Garbage(6 * 4096), 2 * 4096);

  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  EXPECT_EQ(SetAside().size(), 1u);
  int carried = 0;
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "key" + std::to_string(i);
    if (!PlayerPrefs::HasKey(key)) continue;
    ++carried;
    EXPECT_EQ(PlayerPrefs::GetString(key), Value(i)) << key;
  }
  // Six pages of about twenty are gone; the rows past them are found too.
  EXPECT_GT(carried, kKeys / 2);
  EXPECT_LT(carried, kKeys);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoins"), 4208) << "the last row, beyond the damage";
  EXPECT_TRUE(Logged("value(s) that still read were carried into the fresh"));
  PlayerPrefs::SetString("after", "works");
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  EXPECT_EQ(PlayerPrefs::GetString("after"), "works");
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoins"), 4208);
  EXPECT_EQ(SetAside().size(), 1u) << "the fresh store is healthy";

  // Damaged again within the same second: the second copy gets a name of its own.
  PlayerPrefs::Close();
  Write(file(), Garbage(3000));
  ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  EXPECT_EQ(SetAside().size(), 2u);
}

// A store whose tail is gone (a copy or a disk that lost its end): SQLite refuses the whole
// file, since its schema names pages past the end, yet the pages that are left still read.
TEST_F(PrefsDamageTest, StoreCutShortCarriesTheRowsOnThePagesThatAreLeft) {
  struct Case {
    const char* what;
    int keys;
    std::uintmax_t cutTo;  // bytes kept
    bool all;              // every row is on the pages kept
  };
  for (const Case& c : {Case{"a player's store without its last page", 10, 2 * 4096, true},
                        Case{"the same cut within that page", 10, 2 * 4096 + 1000, true},
                        Case{"a large store cut in half", 400, 12 * 4096, false}}) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(profileDir)) fs::remove(e.path());
    ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
    for (int i = 0; i < c.keys; ++i) PlayerPrefs::SetString("key" + std::to_string(i), Value(i));
    PlayerPrefs::Close();
    ASSERT_GT(fs::file_size(file()), c.cutTo);
    fs::resize_file(file(), c.cutTo);

    ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
    EXPECT_EQ(SetAside().size(), 1u);
    int carried = 0;
    for (int i = 0; i < c.keys; ++i) {
      const std::string key = "key" + std::to_string(i);
      if (!PlayerPrefs::HasKey(key)) continue;
      ++carried;
      EXPECT_EQ(PlayerPrefs::GetString(key), Value(i)) << key;
    }
    if (c.all) EXPECT_EQ(carried, c.keys);
    else EXPECT_GT(carried, c.keys / 4);
    EXPECT_TRUE(Logged("value(s) that still read were carried into the fresh"));
    for (const auto& e : fs::directory_iterator(profileDir))
      EXPECT_EQ(e.path().string().find(".grown"), std::string::npos) << "left behind: " << e.path();
    PlayerPrefs::Close();
  }
}

}  // namespace
}  // namespace overhill::test
