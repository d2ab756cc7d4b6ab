/*
 * Each frame hands the current toasts to a fixed row of slots and hides the slots left over.
 */
#include "platform/sdk/ToastOverlay.h"

#include "platform/sdk/DeviceToast.h"
#include "platform/widgets/Text.h"

namespace overhill {

void ToastOverlay::Update() {
  const std::vector<DeviceToast::Shown> toasts = DeviceToast::Current();
  const int n = static_cast<int>(toasts.size());
  for (int i = 0; i < static_cast<int>(Slots.size()); ++i) {
    GameObject* slot = Slots[i].get();
    if (!slot) continue;
    // With two toasts, slot 0 takes index 1, slot 1 takes index 0 and slot 2 gets -1, so it is
    // hidden.
    const int t = n - 1 - i;  // slot 0 shows the newest
    const bool on = t >= 0;
    if (slot->activeSelf() != on) slot->SetActive(on);
    if (!on) continue;
    if (Text* label = slot->GetComponentInChildren<Text>(true)) label->text = toasts[t].text;
  }
}

}  // namespace overhill
