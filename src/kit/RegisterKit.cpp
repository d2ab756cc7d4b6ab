/*
 * Enters the kit's component types in the component registry, in one call at start-up's disposal.
 * A new kit component needs its own line here.
 */
#include "game/Registration.h"
#include "kit/AdController.h"
#include "kit/AdManager.h"
#include "kit/CallbacksController.h"
#include "kit/CoinsAddedPopUp.h"
#include "kit/KeepAlive.h"
#include "kit/KitServicesLink.h"
#include "kit/LCMoreGames.h"
#include "kit/MenuAdPage.h"
#include "kit/WelcomeGiftPage.h"
#include "kit/XMLReader.h"
#include "platform/engine/Engine.h"

namespace overhill {

void RegisterKitComponents() {
  auto& registry = ComponentRegistry::Get();
  registry.Register<AdManager>();
  registry.Register<AdController>();
  registry.Register<CallbacksController>();
  registry.Register<CoinsAddedPopUp>();
  registry.Register<WelcomeGiftPage>();
  registry.Register<KeepAlive>();
  // The feeds and the studio's own promotions.
  registry.Register<XMLReader>();
  registry.Register<MenuAdPage>();
  registry.Register<LCMoreGames>();
  // Goes to Statics, not to the component registry: the feed reader uses it through static calls,
  // without an instance.
  Statics::Register<KitServicesLink>();
}

}  // namespace overhill
