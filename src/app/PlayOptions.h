#pragma once
// What `overhill play` was asked to do.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace overhill {

struct CommonOptions {
  std::string profileDir;    // empty: the default profile directory
  std::string settingsFile;  // laid over assets/settings.json
  std::optional<unsigned long long> seed;
  std::string logFile;
  bool offline = false;
  std::optional<double> untilSeconds;  // stop after this much unscaled time
  std::string now;                     // --now: the wall clock's start, local ISO 8601
  bool memoryProfile = false;  // a fresh store in memory, not a profile directory (replays)
};

struct PlayOptions {
  CommonOptions common;
  bool headless = false;
  bool fast = false;
  std::string scriptFile;
  std::string scene;  // a scene name to start in, instead of build index 0
  std::optional<int> level;    // 1-based, with --scene MainGame
  std::optional<int> vehicle;  // garage index
  std::vector<std::pair<double, std::string>> screenshots;  // --screenshot-at SECONDS:FILE
  std::optional<unsigned long long> monkeySeed;  // --monkey: random presses drawn from it
};

}  // namespace overhill
