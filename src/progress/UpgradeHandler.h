#pragma once
// The garage page: one vehicle at a time on a stage with its ratings, name and price, bought
// with coins and owned for good; play takes the vehicle on show into the game scene.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace overhill {

class UpgradeHandler : public Behaviour {
  OVERHILL_COMPONENT(UpgradeHandler)
 public:
  static inline Ref<UpgradeHandler> Instance;
  static inline std::vector<bool> unlocked;  // owned flags in garage order
  static inline int selectedBike = 0;

  std::vector<Ref<GameObject>> cars;
  std::vector<Ref<Image>> stats;  // 0 speed, 1 handling, 2 suspension
  Ref<GameObject> buyBtn;
  Ref<GameObject> playbtn;
  Ref<Text> priceTxt;
  Ref<Text> carnameTxt;
  Ref<Button> prevBtn;
  Ref<Button> nxtBtn;
  Ref<Image> blackScreen;
  Ref<Canvas> loadingPage;
  int totalCars = 11;

  // The vehicles' tables; the speed table is the shortest, so it bounds the garage.
  static const std::vector<std::string> carNames;
  static const std::vector<int> prices;
  static const std::vector<float> speeds;
  static const std::vector<float> handlings;
  static const std::vector<float> suspentions;
  static constexpr int kMaxCars = 13;

  void Visit(Fields& f) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void Next();
  void Prev();
  void BuyChar();
  void PlayGame();
  void CloseMe();
  void MoveToLatestCar();
  int totalUnlocked() const;

  static void ResetStatics();

 private:
  int CarCount() const;
  bool Owned(int index) const;
  void Step(int direction);
  void LiftOthers();
  void ShowStats();
  Coroutine Unlock(int index, float delay);
  bool unlockPending_ = false;
};

}  // namespace overhill
