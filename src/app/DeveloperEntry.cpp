#include "app/DeveloperEntry.h"

#include <filesystem>

#include "app/GameContent.h"
#include "app/GameSession.h"

#include "platform/engine/Engine.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/UpgradeHandler.h"

namespace overhill {

void CheckDeveloperEntry(const std::string& scene, std::optional<int> level,
                         std::optional<int> vehicle) {
  if (scene.empty() && !level && !vehicle) return;
  // Only the game scene reads them; anywhere else they would be dropped without a word.
  if ((level || vehicle) && scene != "MainGame")
    throw UsageError(fmt::format("{} chooses what the game scene plays: add --scene MainGame",
                                 level ? "--level" : "--vehicle"));
  // Without its assets the start says where they should be.
  if (!std::filesystem::is_directory(AssetsDir())) return;
  // Before anything starts: a wrong choice opens no profile and no service.
  SceneLoader::SetAssetsDir(AssetsDir());
  SceneManager::LoadBuildList("scenes/build.json");
  if (!scene.empty() && SceneManager::IndexOf(scene) < 0)
    throw UsageError("no scene named '" + scene + "' in scenes/build.json");
  if (!level && !vehicle) return;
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
  if (scene != "MainGame") return;  // refused before the start by CheckDeveloperEntry
  if (level) LevelSelectionHandler::currentLevel = *level - 1;
  if (vehicle) UpgradeHandler::selectedBike = *vehicle;
}

}  // namespace overhill
