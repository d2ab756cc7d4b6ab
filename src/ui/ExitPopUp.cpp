#include "ui/ExitPopUp.h"

#include "kit/AdManager.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/BackKeyClaims.h"
#include "services/WebViewController.h"
#include "ui/UiHandler.h"

namespace overhill {

void ExitPopUp::Visit(Fields& f) {
  f("ExitInNoNet", ExitInNoNet)("PopUp", PopUp)("YesBtn", YesBtn)("NoBtn", NoBtn);
  f.Method("YesClick", this, &ExitPopUp::YesClick);
  f.Method("NoClick", this, &ExitPopUp::NoClick);
}

void ExitPopUp::Awake() {
  instance = this;
  if (ExitInNoNet) ExitInNoNet->SetActive(false);
}

void ExitPopUp::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void ExitPopUp::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  // An overlay over the pages (an advert, a pop-up, a dialog) takes the press: it closes and
  // nothing else happens.
  if (BackKeyClaims::CloseTopmost()) return;
  if (isNativeExtiOpened) {
    if (ExitInNoNet) ExitInNoNet->SetActive(false);
    isNativeExtiOpened = false;
    return;
  }
  // The exit page or prompt covers the game: a run under it waits on the pause page instead of
  // driving on unseen.
  if (auto* game = dynamic_cast<UiHandler*>(UIHandlerBase::Instance.get())) game->PauseIfPlaying();
  // Without the kit or the bridge there is no exit page to show: the game's own prompt answers.
  AdManager* ads = AdManager::instance.get();
  WebViewController* web = WebViewController::instance.get();
  if (ads && web) {
    const bool pageRoute = ads->isWifi_OR_Data_Availble() || web->showWebView || web->showExitView;
    if (pageRoute && !ads->ExitLink.empty() && web->BackPressedAction()) return;
  }
  OpenOwnPrompt();
}

void ExitPopUp::OpenOwnPrompt() {
  if (!ExitInNoNet) {
    Log::Warningf("ExitPopUp: no exit prompt in this scene");
    return;
  }
  ExitInNoNet->SetActive(true);
  if (PopUp) {
    Tween::Kill(PopUp.get());
    PopUp->transform().SetLocalPosition({0, 0, 0});
    Tween::MoveLocalY(PopUp.get(), 1000, 0.4f).From().SetEase(Ease::Spring).SetRealtime();
  }
  float delay = 0.4f;
  for (GameObject* button : {YesBtn.get(), NoBtn.get()}) {
    if (!button) continue;
    Tween::Kill(button);
    button->transform().SetLocalScale({1, 1, 1});
    Tween::Scale(button, {0, 0, 1}, 0.5f).From().SetDelay(delay).SetEase(Ease::Spring).SetRealtime();
    delay += 0.1f;
  }
  isNativeExtiOpened = true;
  Log::Infof("exit prompt open");
}

void ExitPopUp::YesClick() {
  Log::Infof("exit prompt: Yes");
  Application::Quit();
}

void ExitPopUp::NoClick() {
  if (ExitInNoNet) ExitInNoNet->SetActive(false);
  isNativeExtiOpened = false;
}

void ExitPopUp::ResetStatics() { instance.reset(); }

}  // namespace overhill
