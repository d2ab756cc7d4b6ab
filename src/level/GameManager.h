#pragma once
// One attempt at a level: the tutorial hand-over, the start sequence (vehicles made and held
// still behind the intro card, then released with the timer and the obstacles), completion
// and the continue after a failure. Its static fields are the session state the vehicles,
// hazards, timer and screens share; they outlive scene loads.
#include <vector>

#include "level/GameMode.h"
#include "platform/engine/Engine.h"

namespace overhill {

class VehicleController2D;

class GameManager : public Behaviour {
  OVERHILL_COMPONENT(GameManager)
 public:
  static inline Ref<GameManager> Instance;
  static inline bool isPause = false;             // the run is not running
  static inline bool startFromSavePoint = false;  // the next load continues a failed attempt
  static inline GameMode _mode = GameMode::Classic;
  static inline int Score = 0;
  static inline int coinsCollected = 0;
  static inline int remainingSeconds = 0;
  static void ResetStatics();

  // Where the start sequence puts the vehicles.
  static constexpr Vector3 kSoloStart{0, 2, 0};
  static constexpr Vector3 kPlayerStart{-3, 2, 0};
  static constexpr Vector3 kOpponentStart{3, 2, 0};
  // Seconds from the start of the sequence until the vehicles are released.
  static constexpr float kIntroSeconds = 5.5f;
  // The layer of the vehicle templates: vehicles pass through one another, so a racing
  // opponent never rams the player off the course.
  static constexpr int kVehicleLayer = 8;

  Ref<GameObject> _mainCar;
  Ref<GameObject> levelInfo;           // the intro card
  Ref<GameObject> levelCompleteSlide;  // the completion banner
  std::vector<const Prefab*> playerRefs;
  std::vector<const Prefab*> opponentRefs;

  void Visit(Fields& f) override;
  // Last in its scene, so the level setup, the controls, the camera and the timer are awake.
  int ExecutionOrder() const override { return 100; }
  void Awake() override;

  Coroutine BeginGame();
  void LevelComplete();
  void Contiue();

  // The player's vehicle crashed: the run is lost, and a finish it slides over afterwards
  // counts for nothing. Returns false when the run was already decided.
  bool PlayerCrashed();
  // The player gave up (the pause page's give-up, or declining the continue offer): the run
  // is lost, and one given up during its intro card never starts behind the failed page.
  void PlayerGaveUp();
  // How this load's run ended, if it has: the first of a crash and a completion decides it.
  bool levelCompleted() const { return outcome_ == Outcome::Completed; }
  bool crashed() const { return outcome_ == Outcome::Crashed; }
  bool runOver() const { return outcome_ != Outcome::Open; }

 private:
  GameObject* SpawnPlayer(const Vector3& at);
  GameObject* SpawnOpponent(const Vector3& at);
  void ShowSurvivalLine();
  void StartRollers();
  void StartSidewaySwings();
  void StartPendulums();
  Coroutine lcEffects();

  enum class Outcome { Open, Crashed, Completed, GaveUp };
  std::vector<Ref<VehicleController2D>> frozen_;
  Outcome outcome_ = Outcome::Open;
};

}  // namespace overhill
