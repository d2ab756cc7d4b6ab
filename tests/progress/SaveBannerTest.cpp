// The player sees it while progress is not saved: the banner opens with the reason, folds out of
// the way after a while, and goes once everything is on disk.
#include "progress/SaveBanner.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class SaveBannerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
    SaveBanner::Spawn();
    banner = FindObjectOfType<SaveBanner>();
    ASSERT_NE(banner, nullptr);
  }
  bool shown() const { return banner->canvas->isActiveAndEnabled(); }
  bool open() const { return banner->full->activeSelf(); }
  bool folded() const { return banner->folded->activeSelf(); }
  SaveBanner* banner = nullptr;
};

TEST_F(SaveBannerTest, OpensWithTheReasonWhileAnotherProgramHoldsTheFileAndGoesOnceSaved) {
  Step(2);
  EXPECT_FALSE(shown());
  SaveBanner::Spawn();
  EXPECT_EQ(FindObjectsOfType<SaveBanner>().size(), 1u) << "one banner for the whole run";

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((profileDir / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  PlayerPrefs::SetInt("totalCoins", 50);
  Step(1);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(open());
  EXPECT_FALSE(folded());
  EXPECT_EQ(banner->title->text, "Saving is delayed");
  EXPECT_EQ(banner->detail->text,
            "Another program is using the save file. It is saved once that program lets go.");
  EXPECT_TRUE(Logged("Save banner: Saving is delayed."));

  // Out of the way of the buttons after a while, in scaled time 0 too (a paused run).
  Time::timeScale = 0;
  Step(static_cast<int>((SaveBanner::kOpenSeconds + 0.5) * 60));
  EXPECT_TRUE(shown());
  EXPECT_FALSE(open());
  EXPECT_TRUE(folded());
  EXPECT_EQ(banner->foldedLabel->text, "Saving delayed");

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Step(2);
  EXPECT_FALSE(shown());
  EXPECT_EQ(PlayerPrefs::status(), SaveStatus{});
}

}  // namespace
}  // namespace overhill::test
