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
  Statics::Register("AdManager", &AdManager::ResetStatics);
  Statics::Register("AdController", &AdController::ResetStatics);
  Statics::Register("CallbacksController", &CallbacksController::ResetStatics);
  Statics::Register("CoinsAddedPopUp", &CoinsAddedPopUp::ResetStatics);
  Statics::Register("WelcomeGiftPage", &WelcomeGiftPage::ResetStatics);
}

}  // namespace overhill
