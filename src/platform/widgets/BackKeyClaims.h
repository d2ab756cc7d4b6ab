#pragma once
// Overlays drawn over the pages (a full-screen advert, the menu advert, the reward pop-up, a
// service's dialog) take the device's back key while they are open, as they would on a phone:
// the press closes the one drawn on top, the way its own close or cancel button does, and goes
// no further. The pages' back-key handler offers every press here first and acts only when no
// overlay took it.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace overhill {

class BackKeyClaims {
 public:
  struct Claim {
    // The overlay's component: its canvas places the overlay among the others. A claim whose
    // owner is gone is passed over, so a world torn down without its OnDestroy leaves none.
    Ref<Component> owner;
    std::function<bool()> isOpen;
    std::function<void()> close;
  };
  // A claim stands until its owner withdraws it (at the latest when the owner is destroyed).
  static void Add(Claim claim);
  static void Withdraw(const Component* owner);
  // Closes the topmost open overlay and answers true; false when none is open.
  static bool CloseTopmost();
  static void ResetStatics() { claims_.clear(); }

 private:
  static inline std::vector<Claim> claims_;
};

}  // namespace overhill
