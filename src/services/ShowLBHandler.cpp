/*
 * Hooks the Button on its own object at Start and forwards clicks to AdManager, which is looked up
 * afresh on each click.
 */
#include "services/ShowLBHandler.h"

#include "kit/AdManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void ShowLBHandler::Start() {
  if (Button* button = gameObject()->GetComponent<Button>())
    button->onClick.AddListener([this] { BuyClicked(); });
}

void ShowLBHandler::BuyClicked() {
  Log::Infof("--- Show Leaderboards click");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowLeaderBoards();
}

}  // namespace overhill
