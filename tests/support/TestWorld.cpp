/*
 * Puts the engine into the same state before each test and clears it afterwards, with log lines
 * collected through a listener and frames run by hand.
 */
#include "support/TestWorld.h"

#include <random>

#include "game/Game.h"

namespace overhill::test {

void TestWorld::SetUp() {
  RegisterGame();
  Frame::ResetWorld();
  // A fixed seed repeats the same random run each time, while the folder name below comes from
  // random_device so that runs do not collide.
  Random::InitState(12345);
  SceneLoader::SetAssetsDir(OVERHILL_ASSETS_DIR);
  Log::SetStderr(false);
  logToken_ = Log::AddListener([this](LogLevel, const std::string& text) { log_.push_back(text); });
  std::random_device rd;
  profileDir = std::filesystem::temp_directory_path() /
               ("overhill-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(profileDir);
}

void TestWorld::TearDown() {
  Log::RemoveListener(logToken_);
  Frame::ResetWorld();
  Log::SetStderr(true);
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(profileDir, ec);
}

void TestWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Frame::Run(dt);
}

void TestWorld::StepSeconds(float seconds, float dt) {
  // The small margin absorbs rounding: 0.1 s at 1/60 should take six frames, not a seventh because
  // the sum fell just short.
  const double until = Time::time + seconds - 1e-6;
  while (Time::time < until) Frame::Run(dt);
}

bool TestWorld::Logged(const std::string& fragment) const { return LogIndex(fragment) >= 0; }

int TestWorld::LogIndex(const std::string& fragment) const {
  for (std::size_t i = 0; i < log_.size(); ++i)
    if (log_[i].find(fragment) != std::string::npos) return static_cast<int>(i);
  return -1;
}

}  // namespace overhill::test
