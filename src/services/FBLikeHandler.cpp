/*
 * Connects the button on its own object to AdManager::FBLike, passing RewardCoins; without a
 * button or an ad manager it does nothing.
 */
#include "services/FBLikeHandler.h"

#include "kit/AdManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void FBLikeHandler::Start() {
  if (Button* button = gameObject()->GetComponent<Button>())
    button->onClick.AddListener([this] { BuyClicked(); });
}

void FBLikeHandler::BuyClicked() {
  Log::Infof("--- Show Leaderboards click");
  if (AdManager* ads = AdManager::instance.get()) ads->FBLike(RewardCoins);
}

}  // namespace overhill
