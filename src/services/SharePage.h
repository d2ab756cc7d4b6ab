#pragma once
// The share pop-up: its close button grows in only after 2.5 s; sharing may pay coins 2 s later,
// whether or not the share is completed.
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace overhill {

class SharePage : public Behaviour {
  OVERHILL_COMPONENT(SharePage)
 public:
  Ref<GameObject> PopUp;
  Ref<GameObject> CloseBtn;
  Ref<Text> Desc;
  static inline Ref<SharePage> instance;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void ShareClick();
  static void ResetStatics();

 private:
  Vector3 closeScale_{1, 1, 1};
  bool closeScaleRead_ = false;
};

}  // namespace overhill
