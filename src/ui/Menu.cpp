/*
 * Hands the play button on to the page handler, with a one-second delay before level selection
 * appears.
 */
#include "ui/Menu.h"

#include "ui/UIHandlerBase.h"
#include "ui/PageIndex.h"

namespace overhill {

void Menu::StartGame() {
  if (auto* handler = UIHandlerBase::Instance.get()) handler->ShowPage(MenuPage::LevelSelection, 1);
  else Log::Warning("StartGame: no page handler in this scene");
}

}  // namespace overhill
