#pragma once
// The small dialog a phone service shows when it needs the player: the games service's
// sign-in and the Facebook login, each with its accept and cancel controls. While it shows, the
// back key cancels it, as on a phone.
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace overhill {

class ServiceDialog : public Behaviour {
  OVERHILL_COMPONENT(ServiceDialog)
 public:
  Ref<GameObject> Panel;
  Ref<Text> Title;
  Ref<Text> Body;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;
  void SignIn();
  void Cancel();

 private:
  bool drawnLastFrame_ = false;  // the panel was up when the frame was drawn
};

}  // namespace overhill
