#pragma once
// A button that runs AdManager::YoutubeSubscribe when clicked.
#include "platform/engine/Engine.h"

namespace overhill {

class YoutubeSubscribeHandler : public Behaviour {
  OVERHILL_COMPONENT(YoutubeSubscribeHandler)
 public:
  int RewardCoins = 0;
  void Visit(Fields& f) override { f("RewardCoins", RewardCoins); }
  void Start() override;
  void BuyClicked();
};

}  // namespace overhill
