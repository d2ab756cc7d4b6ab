/*
 * Connects the button on its own object to AdManager::InstagramFollow, passing RewardCoins;
 * without a button or an ad manager it does nothing.
 */
#include "services/InstagramFollowHandler.h"

#include "kit/AdManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void InstagramFollowHandler::Start() {
  if (Button* button = gameObject()->GetComponent<Button>())
    button->onClick.AddListener([this] { BuyClicked(); });
}

void InstagramFollowHandler::BuyClicked() {
  Log::Infof("--- Show Leaderboards click");
  if (AdManager* ads = AdManager::instance.get()) ads->InstagramFollow(RewardCoins);
}

}  // namespace overhill
