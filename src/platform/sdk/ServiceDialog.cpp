#include "platform/sdk/ServiceDialog.h"

#include "platform/sdk/FB.h"
#include "platform/sdk/PlayGamesPlatform.h"

namespace overhill {

void ServiceDialog::Visit(Fields& f) {
  f("Panel", Panel)("Title", Title)("Body", Body);
  f.Method("SignIn", this, &ServiceDialog::SignIn);
  f.Method("Cancel", this, &ServiceDialog::Cancel);
}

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
