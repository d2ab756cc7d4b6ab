/*
 * Runs the rating pop-up from opening to answer. Awake registers the instance and hides the
 * object, Open resets the view, and StarClick reveals one of two answer buttons. Both answers
 * store IsRated, raise the static RateSuccessCallBack and close the page, so listeners treat a
 * thank-you and a store visit alike.
 */
#include "services/RatePage.h"

#include <algorithm>

#include "kit/AdManager.h"
#include "kit/KitKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"

namespace overhill {

void RatePage::Visit(Fields& f) {
  f("PopUp", PopUp)("FillStars", FillStars)("RateBtn", RateBtn)("ThankYouBtn", ThankYouBtn)(
      "Desc", Desc);
  f.Method("Open", this, &RatePage::Open);
  f.Method("Close", this, &RatePage::Close);
  f.Method("StarClick", this, &RatePage::StarClick);
  f.Method("ThankYouClick", this, &RatePage::ThankYouClick);
  f.Method("RateClick", this, &RatePage::RateClick);
}

void RatePage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void RatePage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void RatePage::Open() {
  gameObject()->SetActive(true);
  for (auto& star : FillStars)
    if (star) star->SetActive(false);
  if (ThankYouBtn) ThankYouBtn->SetActive(false);
  if (RateBtn) RateBtn->SetActive(false);
  if (AdManager* ads = AdManager::instance.get(); ads && !ads->RateDesc.empty() && Desc)
    Desc->text = ads->RateDesc;
  if (PopUp) {
    // An earlier opening may have been cut off part way, so its tween is stopped and the pop-up
    // put at its resting place before the new drop from y 1000 is set up.
    Tween::Kill(PopUp.get());
    PopUp->transform().SetLocalPosition({0, 0, 0});
    Tween::MoveLocalY(PopUp.get(), 1000, 0.4f).From().SetEase(Ease::Spring);
  }
  Log::Infof("rate page open");
}

void RatePage::Close() { gameObject()->SetActive(false); }

void RatePage::StarClick(int StarCount) {
  if (RateBtn) RateBtn->SetActive(false);
  if (ThankYouBtn) ThankYouBtn->SetActive(false);
  // A count beyond the stars drawn lights them all; below one lights none.
  const int lit = std::clamp(StarCount, 0, static_cast<int>(FillStars.size()));
  for (int i = 0; i < lit; ++i)
    if (FillStars[i]) FillStars[i]->SetActive(true);
  // 3 stars bring up ThankYouBtn and 4 bring up RateBtn. The raw count decides, not the clamped
  // one, so the choice does not depend on how many stars are drawn.
  GameObject* answer = StarCount < 4 ? ThankYouBtn.get() : RateBtn.get();
  if (answer) answer->SetActive(true);
}

void RatePage::ThankYouClick() {
  PlayerPrefs::SetString(KitKeys::IsRated, "true");
  RateSuccessCallBack.Invoke();
  Close();
}

void RatePage::RateClick() {
  PlayerPrefs::SetString(KitKeys::IsRated, "true");
  Application::OpenURL("market://details?id=" + Application::identifier());
  // The coins depend on RateCoins being above zero, not on whether a rating was left in the store.
  AdManager* ads = AdManager::instance.get();
  if (ads && ads->RateCoins > 0)
    ads->AddCoinsWithDelay(2.0f, ads->RateCoins, AdManager::RewardDescType::Rating);
  RateSuccessCallBack.Invoke();
  Close();
}

void RatePage::ResetStatics() {
  instance.reset();
  // The event is static and outlives the pages, so its listeners are dropped together with the
  // instance.
  RateSuccessCallBack.Clear();
}

}  // namespace overhill
