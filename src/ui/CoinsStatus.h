#pragma once
// A label that shows the wallet's balance and follows every change of it.
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace overhill {

class CoinsStatus : public Behaviour {
  OVERHILL_COMPONENT(CoinsStatus)
 public:
  Ref<Text> txt;  // the first label on the object or below it when left empty

  void Visit(Fields& f) override {
    f("txt", txt);
    f.Method("updateCoins", this, &CoinsStatus::updateCoins);
  }
  void OnEnable() override;
  void OnDisable() override;
  void updateCoins();

 private:
  EventToken token_ = 0;
};

}  // namespace overhill
