#include <cstdio>
#include <exception>

#include "app/Commands.h"
#include "app/LevelReplay.h"
#include "platform/engine/Log.h"

namespace overhill {

int RunCheckLevels(const CheckOptions& options) {
  try {
    Log::SetStderr(false);
    const int count = CountLevels(options.common);
    if (count == 0) {
      std::fprintf(stderr, "check levels: the game scene holds no levels\n");
      return 1;
    }
    int failures = 0;
    std::printf("| level | mode | duration (s) | survived | ended by | at (s of the run) |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (int level = 1; level <= count; ++level) {
      if (options.onlyLevel && *options.onlyLevel != level) continue;
      const LevelReplay r = ReplayLevel(options.common, level);
      const bool survived = r.outcome.survived();
      if (!survived) ++failures;
      std::printf("| %d | %s | %d | %s | %s | %.1f |\n", r.level, r.mode.c_str(), r.duration,
                  survived ? "yes" : "no", r.outcome.EndingName(), r.outcome.seconds);
      std::fflush(stdout);
    }
    if (failures) std::printf("%d level(s) failed\n", failures);
    return failures ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "check levels: %s\n", e.what());
    return 2;
  }
}

}  // namespace overhill
