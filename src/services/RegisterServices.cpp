/*
 * Enters the component classes of the services, and one from ui/, in the shared ComponentRegistry
 * in a single call. Registration is by type and creates no component here.
 */
#include "game/Registration.h"
#include "platform/engine/Engine.h"
#include "services/NotificationController.h"
#include "services/PlayServicesController.h"
#include "services/WebViewController.h"
#include "services/FacebookController.h"
#include "services/RatePage.h"
#include "services/SharePage.h"
#include "services/RateBtnHandler.h"
#include "services/SocialBtnsController.h"
#include "services/FBLikeHandler.h"
#include "services/FBShareHandler.h"
#include "services/TwitterFollowHandler.h"
#include "services/YoutubeSubscribeHandler.h"
#include "services/InstagramFollowHandler.h"
#include "services/ShowAchHandler.h"
#include "services/ShowLBHandler.h"
#include "services/ShowMoreGamesHandler.h"
#include "services/ShowSocialHandler.h"
#include "ui/ExitPopUp.h"

namespace overhill {

// A new component class in this folder needs both its include and a line here. Plain helpers such
// as NotificationSchedule and ServiceKeys are not Behaviours and so have no entry.
void RegisterServicesComponents() {
  auto& registry = ComponentRegistry::Get();
  registry.Register<NotificationController>();
  registry.Register<PlayServicesController>();
  registry.Register<WebViewController>();
  registry.Register<FacebookController>();
  registry.Register<RatePage>();
  registry.Register<SharePage>();
  registry.Register<RateBtnHandler>();
  registry.Register<SocialBtnsController>();
  registry.Register<FBLikeHandler>();
  registry.Register<FBShareHandler>();
  registry.Register<TwitterFollowHandler>();
  registry.Register<YoutubeSubscribeHandler>();
  registry.Register<InstagramFollowHandler>();
  registry.Register<ShowAchHandler>();
  registry.Register<ShowLBHandler>();
  registry.Register<ShowSocialHandler>();
  registry.Register<ShowMoreGamesHandler>();
  // The exit prompt belongs to ui/ but is registered with the services; look here, not only in the
  // ui code, when tracing its registration.
  registry.Register<ExitPopUp>();
}

}  // namespace overhill
