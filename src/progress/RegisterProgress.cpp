/*
 * Enters the progress components in the component registry and StoreManager in Statics.
 */
#include "game/Registration.h"
#include "platform/engine/Engine.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/SaveBanner.h"
#include "progress/StoreManager.h"
#include "progress/UpgradeHandler.h"

namespace overhill {

void RegisterProgressComponents() {
  auto& registry = ComponentRegistry::Get();
  registry.Register<LevelSelectionHandler>();
  registry.Register<UpgradeHandler>();
  registry.Register<SaveBanner>();
  // StoreManager is a plain class whose balance and event are static, so it is not registered as a
  // component.
  Statics::Register<StoreManager>();
}

}  // namespace overhill
