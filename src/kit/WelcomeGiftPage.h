#pragma once
// The first-run welcome gift: a panel that slides in from above with a claim button. Claiming
// pays the gift through CallbacksController (a toast, no pop-up) and goes on with the start-up
// decision, which now opens the menu.
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

namespace overhill {

class WelcomeGiftPage : public Behaviour {
  OVERHILL_COMPONENT(WelcomeGiftPage)
 public:
  static inline Ref<WelcomeGiftPage> instance;
  Ref<GameObject> PopUp;
  Ref<Button> ClaimBtn;
  Ref<Text> Desc;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void claimBtnClick();
  bool isShowing() const;

  static void ResetStatics();
};

}  // namespace overhill
