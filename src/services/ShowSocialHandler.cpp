/*
 * Connects a button to AdManager's social panel. The listener is added once, in Start, and
 * captures this component by bare pointer.
 */
#include "services/ShowSocialHandler.h"

#include "kit/AdManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void ShowSocialHandler::Start() {
  if (Button* button = gameObject()->GetComponent<Button>())
    button->onClick.AddListener([this] { BuyClicked(); });
}

void ShowSocialHandler::BuyClicked() {
  Log::Infof("--- Show social click");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowSocialBtns();
}

}  // namespace overhill
