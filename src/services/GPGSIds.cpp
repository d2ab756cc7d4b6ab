/*
 * Builds keys under services.playGames and returns their settings; achievement(3) reads
 * services.playGames.achievement_3.
 */
#include "services/GPGSIds.h"

#include "platform/engine/Settings.h"

namespace overhill {

std::string GPGSIds::leaderboard_best_score() {
  return Settings::GetString("services.playGames.leaderboard_best_score");
}

std::string GPGSIds::achievement(int n) {
  return Settings::GetString("services.playGames.achievement_" + std::to_string(n));
}

}  // namespace overhill
