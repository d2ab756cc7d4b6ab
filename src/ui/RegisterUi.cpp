/*
 * Makes the interface components known to the component registry, and the advertising hooks known
 * to the statics registry.
 */
#include "game/Registration.h"
#include "platform/engine/Engine.h"
#include "ui/AdManagerLink.h"
#include "ui/ButtonSound.h"
#include "ui/HideWhileShown.h"
#include "ui/CoinsStatus.h"
#include "ui/CommonUIActions.h"
#include "ui/FullScreenController.h"
#include "ui/LoadingAnim.h"
#include "ui/Menu.h"
#include "ui/UIBase.h"
#include "ui/UIHandlerBase.h"
#include "ui/UiHandler.h"

namespace overhill {

void RegisterUiComponents() {
  auto& registry = ComponentRegistry::Get();
  registry.Register<CommonUIActions>();
  registry.Register<UIBase>();
  registry.Register<HideWhileShown>();
  registry.Register<UIHandlerBase>();
  registry.Register<UiHandler>();
  registry.Register<LoadingAnim>();
  registry.Register<Menu>();
  registry.Register<FullScreenController>();
  registry.Register<CoinsStatus>();
  registry.Register<ButtonSound>();
  // AdManagerLink is not a component: it holds nothing but static hooks, which outlive a scene, so
  // it is registered for its ResetStatics instead of for creation on objects.
  Statics::Register<AdManagerLink>();
}

}  // namespace overhill
