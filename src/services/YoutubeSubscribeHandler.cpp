/*
 * Sends a button's click to AdManager's YouTube subscription, passing the RewardCoins set on this
 * component. The amount is read at the click, not at Start.
 */
#include "services/YoutubeSubscribeHandler.h"

#include "kit/AdManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void YoutubeSubscribeHandler::Start() {
  if (Button* button = gameObject()->GetComponent<Button>())
    button->onClick.AddListener([this] { BuyClicked(); });
}

void YoutubeSubscribeHandler::BuyClicked() {
  Log::Infof("--- Show Leaderboards click");
  if (AdManager* ads = AdManager::instance.get()) ads->YoutubeSubscribe(RewardCoins);
}

}  // namespace overhill
