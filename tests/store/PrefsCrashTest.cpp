// A process killed in the middle of a run of sets loses no set that had returned, and leaves a
// file that passes SQLite's own integrity check.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string>

#include "platform/store/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class PrefsCrashTest : public TestWorld {};

std::string Key(int round, int i) { return "r" + std::to_string(round) + "." + std::to_string(i); }
// Long enough that sets cross page boundaries in the log file.
std::string Text(int i) { return std::string(static_cast<std::size_t>(300 + i % 700), char('a' + i % 26)); }

// Runs sets until killed; after each set has returned, tells the parent its number.
[[noreturn]] void SetForever(const std::string& dir, int round, int reportFd) {
  if (!PlayerPrefs::Open(dir)) _exit(1);
  for (int i = 0;; ++i) {
    if (i % 2 == 0)
      PlayerPrefs::SetInt(Key(round, i), i);
    else
      PlayerPrefs::SetString(Key(round, i), Text(i));
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
  }
}

std::string IntegrityVerdict(const std::string& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

TEST_F(PrefsCrashTest, KilledProcessLosesNoSetThatReturned) {
  const std::string dir = profileDir.string();
  std::mt19937 random(20261223);
  for (int round = 0; round < 4; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SetForever(dir, round, fds[1]);
    }
    close(fds[1]);
    // Kill after a random number of reports, while the child is somewhere inside its next set.
    const int killAfter = std::uniform_int_distribution<int>(5, 150)(random);
    std::set<int> returned;
    int i = 0;
    while (static_cast<int>(returned.size()) < killAfter && read(fds[0], &i, sizeof i) == sizeof i)
      returned.insert(i);
    kill(child, SIGKILL);
    // Reports already in the pipe were sets that returned too.
    while (read(fds[0], &i, sizeof i) == sizeof i) returned.insert(i);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    ASSERT_GE(static_cast<int>(returned.size()), killAfter);

    EXPECT_EQ(IntegrityVerdict(dir + "/prefs.sqlite3"), "ok") << "round " << round;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    for (int n : returned) {
      if (n % 2 == 0) {
        ASSERT_EQ(PlayerPrefs::GetInt(Key(round, n), -1), n) << Key(round, n);
      } else {
        ASSERT_EQ(PlayerPrefs::GetString(Key(round, n)), Text(n)) << Key(round, n);
      }
    }
    // Earlier rounds' values are still there too.
    if (round > 0) {
      EXPECT_EQ(PlayerPrefs::GetInt(Key(round - 1, 0), -1), 0);
    }
    PlayerPrefs::Close();
  }
}

}  // namespace
}  // namespace overhill::test
