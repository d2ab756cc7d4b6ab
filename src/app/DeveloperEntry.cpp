#include "app/DeveloperEntry.h"

#include "app/GameContent.h"
#include "app/GameSession.h"

#include "platform/engine/Engine.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/UpgradeHandler.h"

namespace overhill {

void CheckDeveloperEntry(std::optional<int> level, std::optional<int> vehicle) {
  if (!level && !vehicle) return;
  // Before anything starts: a wrong choice opens no profile and no service.
  SceneLoader::SetAssetsDir(AssetsDir());
  SceneManager::LoadBuildList("scenes/build.json");
  const GameContent content = GameContent::Read();
  if (level && (*level < 1 || *level > content.levels))
    throw UsageError(fmt::format("--level {}: the game has levels 1 to {}", *level,
                                 content.levels));
  if (vehicle && (*vehicle < 0 || *vehicle >= content.vehicles))
    throw UsageError(fmt::format("--vehicle {}: the game has vehicles 0 to {}", *vehicle,
                                 content.vehicles - 1));
}

void ApplyDeveloperEntry(const std::string& scene, std::optional<int> level,
                         std::optional<int> vehicle) {
  if ((level || vehicle) && scene != "MainGame") {
    Log::Warning("--level and --vehicle take effect with --scene MainGame");
    return;
  }
  if (level) LevelSelectionHandler::currentLevel = *level - 1;
  if (vehicle) UpgradeHandler::selectedBike = *vehicle;
}

}  // namespace overhill
