/*
 * Runs the share pop-up. Awake registers the instance and hides the object; Open fills in the text
 * from AdManager, drops the pop-up in and holds back the close button. ShareClick stores the
 * shared mark, hands the share to AdManager and closes the page without waiting for a result.
 */
#include "services/SharePage.h"

#include "kit/AdManager.h"
#include "kit/KitKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"

namespace overhill {

void SharePage::Visit(Fields& f) {
  f("PopUp", PopUp)("CloseBtn", CloseBtn)("Desc", Desc);
  f.Method("Open", this, &SharePage::Open);
  f.Method("Close", this, &SharePage::Close);
  f.Method("ShareClick", this, &SharePage::ShareClick);
}

void SharePage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void SharePage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void SharePage::Open() {
  gameObject()->SetActive(true);
  // An empty ShareDesc leaves the text already on the label in place.
  if (AdManager* ads = AdManager::instance.get(); ads && !ads->ShareDesc.empty() && Desc)
    Desc->text = ads->ShareDesc;
  if (PopUp) {
    Tween::Kill(PopUp.get());
    PopUp->transform().SetLocalPosition({0, 0, 0});
    Tween::MoveLocalY(PopUp.get(), 1000, 0.4f).From().SetEase(Ease::Spring);
  }
  if (CloseBtn) {
    // Its normal scale is the one the scene gave it, read once (a second opening may find it
    // still growing).
    if (!closeScaleRead_) {
      closeScale_ = CloseBtn->transform().localScale();
      closeScaleRead_ = true;
    }
    Tween::Kill(CloseBtn.get());
    // Width and height start at zero while z keeps its normal value, so the button is invisible at
    // first. With the 2.5 s delay and 0.5 s of growth it reaches full size about 3 s after
    // opening.
    CloseBtn->transform().SetLocalScale({0, 0, closeScale_.z});
    Tween::Scale(CloseBtn.get(), closeScale_, 0.5f).SetDelay(2.5f).SetEase(Ease::Spring);
  }
  Log::Infof("share page open");
}

void SharePage::Close() { gameObject()->SetActive(false); }

void SharePage::ShareClick() {
  PlayerPrefs::SetString(KitKeys::IsFBShared, "true");
  if (AdManager* ads = AdManager::instance.get()) {
    ads->FacebookShare(0);
    // A ShareCoins of zero or less books no payment at all.
    if (ads->ShareCoins > 0)
      ads->AddCoinsWithDelay(2.0f, ads->ShareCoins, AdManager::RewardDescType::Sharing);
  } else {
    Log::Infof("share page: no AdManager in this run; nothing is shared");
  }
  Close();
}

void SharePage::ResetStatics() { instance.reset(); }

}  // namespace overhill
