#pragma once
// The level selection page: one button per level, padlocks on the levels not yet unlocked, the
// strip scrolled towards the newest one, and the chosen level recorded for the game scene.
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"

namespace overhill {

class LevelSelectionHandler : public Behaviour {
  OVERHILL_COMPONENT(LevelSelectionHandler)
 public:
  static inline Ref<LevelSelectionHandler> Instance;
  static inline int currentLevel = 0;    // 0-based; players see it plus one
  static inline int unlockedLevels = 1;  // level i is playable while i < unlockedLevels

  std::vector<Ref<Button>> lvlButtons;  // in level order, siblings under one parent
  Ref<GameObject> levelSlider;

  void Visit(Fields& f) override;
  void Awake() override;
  void Start() override;

  void RefreshVisualButtons();
  void SetSlider();
  void SelectLevel(Transform* gob);

  static void ResetStatics();
};

}  // namespace overhill
