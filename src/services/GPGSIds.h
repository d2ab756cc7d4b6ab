#pragma once
// The games service's ids: one leaderboard and ten achievements. They come from the settings
// ("services.playGames.*"), so a studio sets its own without touching the code.
#include <string>

namespace overhill {

struct GPGSIds {
  static std::string leaderboard_best_score();
  // n from 1 to 10.
  static std::string achievement(int n);
};

}  // namespace overhill
