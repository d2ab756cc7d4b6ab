#pragma once
// The engine started headless for a test: fresh statics, a temporary profile, a seeded random
// source, and frames stepped with a fixed delta.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace overhill::test {

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Steps n frames of dt real seconds each.
  void Step(int frames = 1, float dt = 1.f / 60);
  // Steps frames until the scaled clock has advanced by seconds.
  void StepSeconds(float seconds, float dt = 1.f / 60);
  // Log lines written since SetUp (text only).
  const std::vector<std::string>& logLines() const { return log_; }
  bool Logged(const std::string& fragment) const;
  // The index of the first line containing fragment, or -1.
  int LogIndex(const std::string& fragment) const;

  std::filesystem::path profileDir;

 private:
  std::vector<std::string> log_;
  std::uint64_t logToken_ = 0;
};

}  // namespace overhill::test
