#include "ui/Menu.h"

#include "ui/UIHandlerBase.h"

namespace overhill {

void Menu::StartGame() {
  constexpr int kLevelSelectionPage = 4;
  if (auto* handler = UIHandlerBase::Instance.get()) handler->ShowPage(kLevelSelectionPage, 1);
  else Log::Warning("StartGame: no page handler in this scene");
}

}  // namespace overhill
