#pragma once
// Answers the device's back key on every page: the plugin's web pages and the configured exit
// page when there is a connection and an exit link, or else the game's own exit prompt. An
// overlay over the pages (an advert, the menu advert) that is open takes the press first.
#include "platform/engine/Engine.h"

namespace overhill {

class ExitPopUp : public Behaviour {
  OVERHILL_COMPONENT(ExitPopUp)
 public:
  static inline Ref<ExitPopUp> instance;
  Ref<GameObject> ExitInNoNet;  // the game's own prompt
  Ref<GameObject> PopUp;        // its panel
  Ref<GameObject> YesBtn;
  Ref<GameObject> NoBtn;
  bool isNativeExtiOpened = false;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void YesClick();
  void NoClick();
  static void ResetStatics();

 private:
  void OpenOwnPrompt();
};

}  // namespace overhill
