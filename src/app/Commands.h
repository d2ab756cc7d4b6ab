#pragma once
// The program's commands, each a function returning the exit code.
#include <optional>
#include <string>

#include "app/PlayOptions.h"

namespace overhill {

struct PrefsOptions {
  std::string profileDir;
  std::string key;
  std::string value;
  bool asInt = false;
  bool asString = false;
};

struct CheckOptions {
  CommonOptions common;
  std::optional<int> onlyLevel;
  std::string vehicle;          // an index, "all", or empty: the vehicles that have solutions
  int seeds = 1;                // seeds 1 to N
  std::string policy = "solution";  // solution, park or hold
  float parkAfter = 3;          // park: seconds of throttle before the car stops
  int jitter = 0;               // key changes shifted by up to this many fixed steps either way
  int draws = 1;                // runs per seed, each with its own shifts
  bool each = false;            // a line per run: how and when it ended
  std::string traceFile;        // where the player's car was, every tenth of a second of each run
};

struct NotificationsOptions {
  std::string profileDir;
  std::string now;  // the wall clock, as for play: what is due by then shows as delivered
};

int RunPlay(const PlayOptions& options);
int RunPrefsDump(const PrefsOptions& options);
int RunPrefsGet(const PrefsOptions& options);
int RunPrefsSet(const PrefsOptions& options);
int RunCheckLevels(const CheckOptions& options);
int RunNotificationsList(const NotificationsOptions& options);

}  // namespace overhill
