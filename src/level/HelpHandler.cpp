/*
 * Shows the tutorial's background and slides from a timed coroutine, after Awake has hidden them
 * all. FinishHelp, called separately, hides them again and hands over to GameManager::BeginGame.
 */
#include "level/HelpHandler.h"

#include "level/GameManager.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"

namespace overhill {

void HelpHandler::Visit(Fields& f) {
  f("helpSlides", helpSlides)("helpBg", helpBg);
  f.Method("ShowHelpSlide", this, &HelpHandler::ShowHelpSlide);
  f.Method("FinishHelp", this, &HelpHandler::FinishHelp);
}

void HelpHandler::Awake() { HideAll(); }

void HelpHandler::HideAll() {
  if (helpBg) helpBg->SetActive(false);
  for (auto& s : helpSlides)
    if (s) s->SetActive(false);
}

void HelpHandler::Show(const Ref<GameObject>& object) {
  if (object) object->SetActive(true);
}

void HelpHandler::ShowHelpSlide(int index) {
  if (index < 0 || index >= static_cast<int>(helpSlides.size())) {
    Log::Warningf("No help slide {} ({} slides)", index, helpSlides.size());
    return;
  }
  Show(helpSlides[index]);
}

// Slides come on 1, 3 and 5 seconds in, and earlier ones stay active under later ones until
// FinishHelp hides them.
Coroutine HelpHandler::ShowHelps() {
  Show(helpBg);
  co_await WaitForSeconds{1};
  Show(helpBg);
  ShowHelpSlide(0);
  co_await WaitForSeconds{2};
  ShowHelpSlide(1);
  co_await WaitForSeconds{2};
  ShowHelpSlide(2);
}

void HelpHandler::FinishHelp() {
  HideAll();
  // GameManager::Awake reads this flag on later loads and begins the run without the tutorial.
  PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
  if (GameManager* gm = GameManager::Instance.get()) gm->StartCoroutine(gm->BeginGame());
  else Log::Warning("No GameManager: the tutorial has no level to start");
}

}  // namespace overhill
