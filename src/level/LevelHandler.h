#pragma once
// Prepares the game scene for the chosen level: only its root object on, the timer given the
// level's duration (or the seconds left on a continue), the level's mode recorded for the
// session, the finish effects found and hidden, and a random scenery variant.
#include <vector>

#include "level/GameMode.h"
#include "platform/engine/Engine.h"
#include "platform/render/SkyMaterial.h"

namespace overhill {

class LevelHandler : public Behaviour {
  OVERHILL_COMPONENT(LevelHandler)
 public:
  std::vector<Ref<GameObject>> allLevels;
  std::vector<int> challengeDurations;  // seconds to survive, per level
  std::vector<GameMode> modes;
  // Per level: the rival's top speed in a challenge, so it keeps the pace the course asks
  // for; 0 (or no entry) keeps the rival's own.
  std::vector<float> opponentSpeeds;
  bool isTesting = false;
  int testingLevel = 0;
  static inline Ref<GameObject> finisheffects;  // the scene object named "FinishEffects"
  std::vector<Ref<GameObject>> bgs;
  std::vector<SkyMaterial> skyboxes;
  std::vector<Color> _fogColors;

  static void ResetStatics() { finisheffects.reset(); }

  void Visit(Fields& f) override;
  // First in its scene: the session reads the mode and the timer its duration after this.
  int ExecutionOrder() const override { return -100; }
  void Awake() override;

  // The level's duration, false (and 0) for an index beyond the table.
  bool DurationOf(int level, int& seconds) const;
  // The rival's top speed for the level, false when the level leaves it to the rival.
  bool OpponentSpeedOf(int level, float& speed) const;

 private:
  void SwitchOnLevel(int level);
  void setUpBg();
};

}  // namespace overhill
