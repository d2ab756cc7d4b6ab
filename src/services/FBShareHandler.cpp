/*
 * Connects the button on its own object to AdManager::FacebookShare, passing RewardCoins; without
 * a button or an ad manager it does nothing.
 */
#include "services/FBShareHandler.h"

#include "kit/AdManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void FBShareHandler::Start() {
  if (Button* button = gameObject()->GetComponent<Button>())
    button->onClick.AddListener([this] { BuyClicked(); });
}

void FBShareHandler::BuyClicked() {
  Log::Infof("--- Show Leaderboards click");
  if (AdManager* ads = AdManager::instance.get()) ads->FacebookShare(RewardCoins);
}

}  // namespace overhill
