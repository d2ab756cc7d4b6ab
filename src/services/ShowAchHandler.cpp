/*
 * Passes a button's click on to AdManager. Without a Button on the object, or without an
 * AdManager, nothing opens and nothing fails.
 */
#include "services/ShowAchHandler.h"

#include "kit/AdManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void ShowAchHandler::Start() {
  if (Button* button = gameObject()->GetComponent<Button>())
    button->onClick.AddListener([this] { BuyClicked(); });
}

void ShowAchHandler::BuyClicked() {
  Log::Infof("--- Show Achievements click");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowAchievements();
}

}  // namespace overhill
