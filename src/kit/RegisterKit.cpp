#include "game/Registration.h"
#include "kit/AdController.h"
#include "kit/AdManager.h"
#include "kit/CallbacksController.h"
#include "kit/CoinsAddedPopUp.h"
#include "kit/KeepAlive.h"
#include "kit/WelcomeGiftPage.h"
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
}

}  // namespace overhill
