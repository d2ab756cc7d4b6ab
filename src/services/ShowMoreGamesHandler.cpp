/*
 * Links a button to AdManager's more-games page. The click is still logged when no AdManager
 * exists, but then nothing opens.
 */
#include "services/ShowMoreGamesHandler.h"

#include "kit/AdManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void ShowMoreGamesHandler::Start() {
  if (Button* button = gameObject()->GetComponent<Button>())
    button->onClick.AddListener([this] { BuyClicked(); });
}

void ShowMoreGamesHandler::BuyClicked() {
  Log::Infof("--- Show more games click");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowMoreGames();
}

}  // namespace overhill
