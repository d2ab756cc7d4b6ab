#include "app/DeveloperEntry.h"

#include "platform/engine/Engine.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/UpgradeHandler.h"

namespace overhill {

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
