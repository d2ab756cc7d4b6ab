// A decoder thread runs the jobs handed to it one after another, on one thread, and is idle
// between them, so that streams can take it in turn; its end waits for the job it runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/DecoderThread.h"

namespace overhill::test {
namespace {

TEST(DecoderThreadTest, RunsJobsInTurnOnOneThreadAndIsIdleBetween) {
  DecoderThread t;
  EXPECT_TRUE(t.idle());
  std::vector<std::thread::id> ran;
  for (int i = 0; i < 3; ++i) {
    t.Run([&ran] { ran.push_back(std::this_thread::get_id()); });
    t.WaitIdle();
    EXPECT_TRUE(t.idle());
  }
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0], ran[1]);
  EXPECT_EQ(ran[1], ran[2]);
}

TEST(DecoderThreadTest, ItsEndWaitsForTheJobItRuns) {
  std::atomic<bool> done{false};
  {
    auto t = std::make_unique<DecoderThread>();
    t->Run([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      done = true;
    });
  }
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace overhill::test
