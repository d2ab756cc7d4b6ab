/*
 * Copies OneSignal's tray onto the banner slots at each Update and passes touches back to it by
 * notification id.
 */
#include "platform/sdk/NotificationBanners.h"

#include "platform/sdk/OneSignal.h"
#include "platform/widgets/Text.h"

namespace overhill {

void NotificationBanners::Visit(Fields& f) {
  f("Slots", Slots)("ClearBtn", ClearBtn);
  f.Method("OpenBanner", this, &NotificationBanners::OpenBanner);
  f.Method("ClearTray", this, &NotificationBanners::ClearTray);
}

void NotificationBanners::Update() {
  const auto tray = OneSignal::Tray();
  shownIds_.clear();
  for (std::size_t i = 0; i < Slots.size(); ++i) {
    GameObject* slot = Slots[i].get();
    if (!slot) continue;
    const bool on = i < tray.size();
    if (slot->activeSelf() != on) slot->SetActive(on);
    if (!on) continue;
    // Remembers the ids as drawn, so a touch opens what the player saw even if the tray has
    // changed since.
    shownIds_.push_back(tray[i].id);
    std::string body;
    // Contents that are missing or not an object leave the banner's body empty.
    if (auto c = tray[i].payload.find("contents"); c != tray[i].payload.end() && c->is_object())
      body = c->value("en", "");
    if (Transform* t = slot->transform().Find("Body"))
      if (Text* label = t->gameObject()->GetComponent<Text>()) label->text = body;
  }
  if (ClearBtn && ClearBtn->activeSelf() != !tray.empty()) ClearBtn->SetActive(!tray.empty());
}

void NotificationBanners::OpenBanner(int slot) {
  // Refuses negative numbers and banners with nothing drawn on them.
  if (slot < 0 || slot >= static_cast<int>(shownIds_.size())) return;
  OneSignal::OpenNotification(shownIds_[slot]);
}

void NotificationBanners::ClearTray() { OneSignal::ClearOneSignalNotifications(); }

}  // namespace overhill
