#pragma once
// The store-rating pop-up: five stars, then a thank-you for fewer than four or the store page
// for four or more (which may pay coins 2 s later).
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace overhill {

using RateSuccessCheck = Event<>;

class RatePage : public Behaviour {
  OVERHILL_COMPONENT(RatePage)
 public:
  Ref<GameObject> PopUp;
  std::vector<Ref<GameObject>> FillStars;
  Ref<GameObject> RateBtn;
  Ref<GameObject> ThankYouBtn;
  Ref<Text> Desc;
  static inline Ref<RatePage> instance;
  static inline RateSuccessCheck RateSuccessCallBack;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void StarClick(int StarCount);
  void ThankYouClick();
  void RateClick();
  static void ResetStatics();
};

}  // namespace overhill
