// One game process owns a profile: a second one is refused and told who holds it, the tools
// still read, and the lock goes with the process however it ends.
#include "platform/store/ProfileLock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/PlayerPrefs.h"
#include "support/ChildProcess.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class ProfileLockTest : public TestWorld {
 protected:
  std::string dir() const { return profileDir.string(); }
};

TEST_F(ProfileLockTest, ASecondProcessIsRefusedWithTheHoldersId) {
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  PlayerPrefs::SetInt("totalCoins", 4208);
  // Taken before the fork, since getpid() in the child would give the child's own id.
  const long parent = getpid();
  const std::string d = dir();
  EXPECT_EQ(RunInChild([&]() -> std::string {
              try {
                // The child starts with a copy of the parent's open store. Open must still refuse
                // the profile, and must leave that copy closed.
                PlayerPrefs::Open(d);
              } catch (const ProfileInUse& e) {
                if (e.pid != parent) return "holder " + std::to_string(e.pid);
                if (PlayerPrefs::isOpen()) return "the refused store stayed open";
                return {};
              }
              return "the second process opened the profile";
            }),
            "");
  // Still the parent's: its sets land.
  EXPECT_TRUE(PlayerPrefs::SetInt("totalCoins", 4209));
}

TEST_F(ProfileLockTest, TheProgramExitsTwoWhileAGameHoldsTheProfileAndItsToolsStillRead) {
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  PlayerPrefs::SetInt("totalCoins", 4208);
  const std::string pid = "(pid " + std::to_string(getpid()) + ")";

  const ProgramRun game = RunProgram({"play", "--headless", "--fast", "--until", "1", "--profile", dir()});
  EXPECT_EQ(game.exitCode, 2);
  EXPECT_NE(game.err.find("is in use by another overhill process " + pid), std::string::npos)
      << game.err;

  const ProgramRun get = RunProgram({"prefs", "get", "totalCoins", "--profile", dir()});
  EXPECT_EQ(get.exitCode, 0) << get.err;
  EXPECT_EQ(get.out, "4208\n");
  const ProgramRun dump = RunProgram({"prefs", "dump", "--profile", dir()});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_NE(dump.out.find("4208"), std::string::npos) << dump.out;

  // Only writing needs the profile to itself: get and dump succeeded above, while set must fail
  // and name the holder.
  const ProgramRun set = RunProgram({"prefs", "set", "totalCoins", "99", "--int", "--profile", dir()});
  EXPECT_EQ(set.exitCode, 2);
  EXPECT_NE(set.err.find(pid), std::string::npos) << set.err;
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoins"), 4208);

  // Once the game has quit, the tool writes.
  PlayerPrefs::Close();
  // The same command as before, now that Close has released the lock.
  const ProgramRun later = RunProgram({"prefs", "set", "totalCoins", "99", "--int", "--profile", dir()});
  EXPECT_EQ(later.exitCode, 0) << later.err;
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoins"), 99);
}

TEST_F(ProfileLockTest, AKilledGameLeavesTheProfileFree) {
  // The pipe tells the parent when the child has the profile open. Without it the parent's own
  // Open could come first and succeed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // Forked by hand because RunInChild waits for its child to end, and this one must stay alive
  // while the parent tries the profile.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool opened = PlayerPrefs::Open(dir());
    (void)!write(ready[1], &opened, sizeof opened);
    // Keeps the process, and with it the lock, alive until the signal arrives.
    pause();
    _exit(0);
  }
  bool opened = false;
  ASSERT_EQ(read(ready[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened));
  ASSERT_TRUE(opened);
  EXPECT_THROW(PlayerPrefs::Open(dir()), ProfileInUse);
  // SIGKILL cannot be caught, so no destructor or Close runs in the child and the lock has to go
  // with the process itself.
  kill(child, SIGKILL);
  // kill() only sends the signal. Waiting makes sure the child is really gone before the profile
  // is opened again.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(PlayerPrefs::Open(dir()));
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
}  // namespace overhill::test
