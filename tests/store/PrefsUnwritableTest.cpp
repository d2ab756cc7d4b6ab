// A store that cannot be written loses nothing without a word: what the file holds is still
// read, every change is seen at once and kept, the status says why, and the kept changes land
// once the file takes them.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/StoreManager.h"
#include "support/ChildProcess.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

namespace fs = std::filesystem;

// The profile is a subfolder of the temporary folder, so a test can write-protect it or put a file
// in its place while the parent stays writable.
class PrefsUnwritableTest : public TestWorld {
 protected:
  std::string dir() const { return (profileDir / "profile").string(); }
  std::string file() const { return dir() + "/prefs.sqlite3"; }

  // The profile of a player who has earned something: 4,208 coins and three levels.
  void MakeProfile() {
    ASSERT_TRUE(PlayerPrefs::Open(dir()));
    PlayerPrefs::SetInt(GameEnums::totalCoins, 4208);
    PlayerPrefs::SetInt(GameEnums::levelsCompleted, 3);
    PlayerPrefs::Close();
    // Handed over last, so that the files created by Open go along. Only a file's owner or root
    // may chmod it, and the child has to do that itself in mend().
    GiveToChildUser(dir());
  }
};

// Reports by returning a text from the enclosing function, because a gtest failure recorded in a
// forked child would stay in that child's memory. It therefore fits only in functions and lambdas
// that return std::string.
#define CHECK(cond) \
  if (!(cond)) return std::string("failed: " #cond " at line ") + std::to_string(__LINE__)

// In the child: opened unwritable, the profile still reads, earnings show and are kept;
// mend() makes the profile writable again, after which the kept changes land.
std::string PlayOnUnwritable(const std::string& dir, const std::string& expectedReason,
                             const std::function<int()>& mend) {
  // Open returns false here, yet the store stays usable: the calls below still read the saved
  // values and accept changes.
  CHECK(!PlayerPrefs::Open(dir));
  CHECK(PlayerPrefs::GetInt(GameEnums::totalCoins) == 4208);
  // The fallback of 1 differs from the stored 3, so a value that was not read would show.
  CHECK(PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1) == 3);
  SaveStatus status = PlayerPrefs::status();
  CHECK(status.state == SaveStatus::State::CannotSave);
  if (status.reason != expectedReason) return "reason: " + status.reason;

  StoreManager::AddCoins(100, false);
  CHECK(StoreManager::GetCoins() == 4308);  // the shown balance stays
  // False means the array did not reach the file, while the load that follows must already see it.
  CHECK(!StoreManager::SaveBoolArray(GameEnums::charactersBought, {true, true}));
  CHECK(StoreManager::LoadBoolArray(GameEnums::charactersBought, false, 2) ==
        (std::vector<bool>{true, true}));
  // The coins and the bought characters are the two changed keys.
  CHECK(PlayerPrefs::status().unsaved == 2);
  CHECK(!PlayerPrefs::Save());

  CHECK(mend() == 0);
  // There is no Open between mend() and this Save, so the running store has to notice by itself
  // that the profile can be written again.
  if (!PlayerPrefs::Save()) return "still not saved: " + PlayerPrefs::status().reason;
  CHECK(PlayerPrefs::status() == SaveStatus{});
  PlayerPrefs::Close();
  // Reopening drops what was held in memory, so the values below must come from the file: 4208 +
  // 100 = 4308 coins.
  CHECK(PlayerPrefs::Open(dir));
  CHECK(PlayerPrefs::GetInt(GameEnums::totalCoins) == 4308);
  CHECK(PlayerPrefs::HasKey(GameEnums::charactersBought));
  PlayerPrefs::Close();
  return {};
}

TEST_F(PrefsUnwritableTest, AReadOnlyFolderIsStillReadAndWhatIsEarnedLandsOnceItIsWritable) {
  for (bool withLockFile : {true, false}) {
    SCOPED_TRACE(withLockFile ? "the lock file is there" : "no lock file yet");
    // Each round needs a fresh profile, since a finished round leaves 4308 coins on disk and the
    // next one expects to start from 4208.
    fs::remove_all(dir());
    MakeProfile();
    // In a folder of mode 0555 no new file can be made, so this round also covers a lock file that
    // cannot be created. The reason given must be the same.
    if (!withLockFile) fs::remove(dir() + "/prefs.lock");
    ASSERT_EQ(chmod(dir().c_str(), 0555), 0);
    const std::string d = dir();
    EXPECT_EQ(RunInChild([&] {
                return PlayOnUnwritable(d, "The profile folder is read-only.",
                                        [&] { return chmod(d.c_str(), 0755); });
              },
              true),
              "");
    // The child's mend() has done this if it got that far. It is repeated for a child that failed
    // earlier, because the entries of a write-protected folder cannot be deleted by an ordinary
    // user.
    chmod(dir().c_str(), 0755);
  }
}

TEST_F(PrefsUnwritableTest, AReadOnlyFileIsStillReadAndWhatIsEarnedLandsOnceItIsWritable) {
  MakeProfile();
  // Only the database file is protected and the folder stays writable, which has to give a
  // different reason from the test above.
  ASSERT_EQ(chmod(file().c_str(), 0444), 0);
  const std::string d = dir(), f = file();
  EXPECT_EQ(RunInChild([&] {
              return PlayOnUnwritable(d, "The save file is read-only.",
                                      [&] { return chmod(f.c_str(), 0644); });
            },
            true),
            "");
}

TEST_F(PrefsUnwritableTest, AFileInPlaceOfTheProfileFolderIsNamedAndGivesWayToAFolderOnceGone) {
  fs::create_directories(profileDir);
  std::ofstream(dir()) << "a file, not a folder";
  const std::string notAFolder = "The profile path is not a folder.";
  EXPECT_FALSE(PlayerPrefs::Open(dir()));
  EXPECT_EQ(PlayerPrefs::status().reason, notAFolder);
  PlayerPrefs::SetInt(GameEnums::totalCoins, 75);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::status().reason, notAFolder) << "each later try names the same cause";

  fs::remove(dir());
  // With the obstacle gone, this Save alone must create the folder and the store in it and write
  // the 75 kept from before.
  EXPECT_TRUE(PlayerPrefs::Save()) << PlayerPrefs::status().reason;
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::totalCoins), 75);
}

TEST_F(PrefsUnwritableTest, TheGameOnAReadOnlyProfileShowsTheBannerAndReadsWhatIsThere) {
  if (!ChildUserCanRunProgram())
    GTEST_SKIP() << "the unprivileged user cannot reach the build tree (a private folder above it)";
  MakeProfile();
  ASSERT_EQ(chmod(dir().c_str(), 0555), 0);
  const ProgramRun game =
      RunProgram({"play", "--headless", "--fast", "--until", "2", "--profile", dir()}, true);
  chmod(dir().c_str(), 0755);
  EXPECT_EQ(game.exitCode, 0) << game.err;
  // The two values are the coins and the completed levels that MakeProfile stored.
  EXPECT_NE(game.err.find("read 2 value(s) from " + file()), std::string::npos) << game.err;
  EXPECT_NE(game.err.find("Save banner: Progress is not saved. The profile folder is read-only."),
            std::string::npos)
      << game.err;
}

TEST_F(PrefsUnwritableTest, AChangeNobodyCouldSaveIsNamedAtTheEnd) {
  MakeProfile();
  ASSERT_EQ(chmod(dir().c_str(), 0555), 0);
  const std::string d = dir();
  EXPECT_EQ(RunInChild([&] {
              std::vector<std::string> errors;
              // Added inside the child, so it lives in the child's copy of the log. It must be in
              // place before Close, which is when the lost changes are named.
              Log::AddListener([&](LogLevel level, const std::string& text) {
                if (level == LogLevel::Error) errors.push_back(text);
              });
              CHECK(!PlayerPrefs::Open(d));
              // Two sets of the same key count as one change and the deletion of b as another,
              // even though b was never stored, which makes the expected 2.
              PlayerPrefs::SetInt("a", 1);
              PlayerPrefs::SetInt("a", 2);
              PlayerPrefs::DeleteKey("b");
              PlayerPrefs::Close();
              for (const auto& e : errors)
                if (e.find("2 change(s) could not be saved") != std::string::npos) return std::string();
              return std::string("no line names the lost changes");
            },
            true),
            "");
  chmod(dir().c_str(), 0755);
}

// Another connection that holds the file's write lock until told to let go.
class Holder {
 public:
  // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, so the file
  // is held without any change to it.
  explicit Holder(const std::string& file) {
    sqlite3_open(file.c_str(), &db_);
    ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // SQLite rolls back an open transaction on close, so the lock cannot outlive the holder even
  // without LetGo().
  ~Holder() { sqlite3_close(db_); }
  bool holds() const { return ok_; }
  void LetGo() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

// Reads through a connection of its own, so it sees what is in the file and not the changes
// PlayerPrefs still keeps in memory. A missing key gives -1, so a test should not store -1 and
// look for it here.
int OnDisk(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

TEST_F(PrefsUnwritableTest, AFileHeldByAnotherConnectionKeepsTheWritesAndTheyLandWhenItLetsGo) {
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  PlayerPrefs::SetInt(GameEnums::totalCoins, 10);
  {
    Holder holder(file());
    ASSERT_TRUE(holder.holds());
    // A run's worth of sets while the file is held: each returns (at once, not after a busy
    // timeout) with the value kept and seen.
    for (int coins = 11; coins <= 40; ++coins) EXPECT_FALSE(PlayerPrefs::SetInt(GameEnums::totalCoins, coins));
    PlayerPrefs::SetInt(GameEnums::levelsCompleted, 5);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::totalCoins), 40);
    const SaveStatus status = PlayerPrefs::status();
    EXPECT_EQ(status.state, SaveStatus::State::Waiting);
    EXPECT_EQ(status.reason, "Another program is using the save file.");
    EXPECT_EQ(status.unsaved, 2);  // one change per key
    EXPECT_FALSE(PlayerPrefs::Save());
    // Frames that pass while the file is held must neither drop the kept changes nor report them
    // as saved.
    Step(3);
    holder.LetGo();
    // Letting go writes nothing by itself: the file still has the 10 from before the hold,
    // although GetInt already gives 40.
    EXPECT_EQ(OnDisk(file(), GameEnums::totalCoins), 10);
    // The frames after it let go write what was kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // One frame has to write both keys. The holder is still connected at this point, so it is the
    // released lock that lets the write through, not a closed connection.
    Step(1);
  }
  EXPECT_EQ(PlayerPrefs::status(), SaveStatus{});
  EXPECT_EQ(OnDisk(file(), GameEnums::totalCoins), 40);
  EXPECT_EQ(OnDisk(file(), GameEnums::levelsCompleted), 5);
  EXPECT_TRUE(Logged("every change is saved"));
}

TEST_F(PrefsUnwritableTest, DeletionsKeptWhileTheFileIsHeldLandInTheirOrder) {
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  PlayerPrefs::SetInt("old", 1);
  PlayerPrefs::SetInt("gone", 2);
  {
    Holder holder(file());
    ASSERT_TRUE(holder.holds());
    // The order matters when these are written later. DeleteAll removes old and the first gone,
    // kept is set after it and must survive with 3, and gone is set to 4 and then deleted again.
    // If DeleteAll were applied last, kept would be lost.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("kept", 3);
    PlayerPrefs::SetInt("gone", 4);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    holder.LetGo();
  }
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(OnDisk(file(), "old"), -1);
  EXPECT_EQ(OnDisk(file(), "gone"), -1);
  EXPECT_EQ(OnDisk(file(), "kept"), 3);
}

}  // namespace
}  // namespace overhill::test
