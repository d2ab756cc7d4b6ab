/*
 * Forwards a button's click to AdManager with the reward set for this button. RewardCoins is
 * exposed through Visit and is 0 unless set.
 */
#include "services/TwitterFollowHandler.h"

#include "kit/AdManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void TwitterFollowHandler::Start() {
  if (Button* button = gameObject()->GetComponent<Button>())
    button->onClick.AddListener([this] { BuyClicked(); });
}

void TwitterFollowHandler::BuyClicked() {
  Log::Infof("--- Show Leaderboards click");
  if (AdManager* ads = AdManager::instance.get()) ads->TwitterFollow(RewardCoins);
}

}  // namespace overhill
