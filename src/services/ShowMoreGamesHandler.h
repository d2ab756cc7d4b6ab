#pragma once
// A button that opens the makers' more-games web page through AdManager::ShowMoreGames.
#include "platform/engine/Engine.h"

namespace overhill {

class ShowMoreGamesHandler : public Behaviour {
  OVERHILL_COMPONENT(ShowMoreGamesHandler)
 public:
  void Start() override;
  void BuyClicked();
};

}  // namespace overhill
