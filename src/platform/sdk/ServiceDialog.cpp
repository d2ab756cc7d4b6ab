#include "platform/sdk/ServiceDialog.h"

#include "platform/sdk/FB.h"
#include "platform/sdk/PlayGamesPlatform.h"
#include "platform/widgets/BackKeyClaims.h"

namespace overhill {

void ServiceDialog::Visit(Fields& f) {
  f("Panel", Panel)("Title", Title)("Body", Body);
  f.Method("SignIn", this, &ServiceDialog::SignIn);
  f.Method("Cancel", this, &ServiceDialog::Cancel);
}

void ServiceDialog::Awake() {
  // A press is the dialog's once the dialog has been on screen: one pressed over the screen
  // before it (the loading screen, in the frame the menu starts and asks to sign in) is that
  // screen's, and does not decline a sign-in the player never saw. The services' own state
  // too: a dialog answered in this frame is gone.
  BackKeyClaims::Add({this,
                      [this] { return drawnLastFrame_ && (PlayGamesPlatform::DialogShowing() || FB::DialogShowing()); },
                      [this] { Cancel(); }});
}

void ServiceDialog::OnDestroy() { BackKeyClaims::Withdraw(this); }

void ServiceDialog::Update() {
  const bool games = PlayGamesPlatform::DialogShowing();
  const bool facebook = !games && FB::DialogShowing();
  const bool on = games || facebook;
  if (Panel && Panel->activeSelf() != on) Panel->SetActive(on);
  if (!on) return;
  if (Title) Title->text = games ? "Play Games" : "Facebook";
  if (Body)
    Body->text = games ? "Sign in to keep your best score and achievements"
                       : "Log in to share with your friends";
}

void ServiceDialog::LateUpdate() { drawnLastFrame_ = Panel && Panel->activeSelf(); }

void ServiceDialog::SignIn() {
  if (PlayGamesPlatform::DialogShowing()) PlayGamesPlatform::AnswerDialog(true);
  else if (FB::DialogShowing()) FB::AnswerDialog(true);
}

void ServiceDialog::Cancel() {
  if (PlayGamesPlatform::DialogShowing()) PlayGamesPlatform::AnswerDialog(false);
  else if (FB::DialogShowing()) FB::AnswerDialog(false);
}

}  // namespace overhill
