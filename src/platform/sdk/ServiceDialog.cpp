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
  // The services' own state, not the panel: a dialog asked for in this frame is drawn next frame.
  BackKeyClaims::Add({this, [] { return PlayGamesPlatform::DialogShowing() || FB::DialogShowing(); },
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

void ServiceDialog::SignIn() {
  if (PlayGamesPlatform::DialogShowing()) PlayGamesPlatform::AnswerDialog(true);
  else if (FB::DialogShowing()) FB::AnswerDialog(true);
}

void ServiceDialog::Cancel() {
  if (PlayGamesPlatform::DialogShowing()) PlayGamesPlatform::AnswerDialog(false);
  else if (FB::DialogShowing()) FB::AnswerDialog(false);
}

}  // namespace overhill
