#pragma once
// The phone's notification tray drawn over the game: one system-style banner for each
// delivered notification (the oldest on top, as many as there are slots). Touching a banner
// opens its notification; the clear control empties the tray.
#include <vector>

#include "platform/engine/Engine.h"

namespace overhill {

class NotificationBanners : public Behaviour {
  OVERHILL_COMPONENT(NotificationBanners)
 public:
  std::vector<Ref<GameObject>> Slots;  // each with a "Title" and a "Body" label below it
  Ref<GameObject> ClearBtn;

  void Visit(Fields& f) override;
  void Update() override;
  void OpenBanner(int slot);
  void ClearTray();

 private:
  std::vector<long long> shownIds_;
};

}  // namespace overhill
