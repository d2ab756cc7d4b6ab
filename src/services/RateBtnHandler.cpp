/*
 * Keeps the rate button in step with the stored IsRated value. Start reads it for ratings given
 * earlier, and the RatePage event covers one given while this component is enabled.
 */
#include "services/RateBtnHandler.h"

#include "kit/AdManager.h"
#include "kit/KitKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "services/RatePage.h"

namespace overhill {

void RateBtnHandler::Start() {
  Button* button = gameObject()->GetComponent<Button>();
  if (!button) return;
  if (PlayerPrefs::GetString(KitKeys::IsRated, "false") == "true") {
    button->interactable = false;
    return;
  }
  button->interactable = true;
  button->onClick.AddListener([this] { RateClicked(); });
}

// The token kept here is what OnDisable removes; without that pairing the static event would hold
// a callback to a disabled or destroyed handler.
void RateBtnHandler::OnEnable() { rated_ = RatePage::RateSuccessCallBack.Add([this] { SuccessCallBack(); }); }

void RateBtnHandler::OnDisable() { RatePage::RateSuccessCallBack.Remove(rated_); }

void RateBtnHandler::RateClicked() {
  if (AdManager* ads = AdManager::instance.get()) ads->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() {
  if (Button* button = gameObject()->GetComponent<Button>()) button->interactable = false;
}

}  // namespace overhill
