/*
 * Enters the widget component types in the component registry, and hands two classes to Statics.
 */
#include "platform/widgets/WidgetRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Statics.h"
#include "platform/widgets/BackKeyClaims.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"

namespace overhill {

void RegisterWidgetComponents() {
  auto& registry = ComponentRegistry::Get();
  // Types are listed by hand, so a new widget class needs a line of its own here.
  registry.Register<Canvas>();
  registry.Register<CanvasGroup>();
  registry.Register<RectTransform>();
  registry.Register<Image>();
  registry.Register<Text>();
  registry.Register<Button>();
  registry.Register<PointerEvents>();
  registry.Register<ScrollRect>();
  // PointerRouter is not a component: its presses and last click live in static members, so it
  // goes to Statics instead of the registry.
  Statics::Register<PointerRouter>();
  Statics::Register<BackKeyClaims>();
}

}  // namespace overhill
