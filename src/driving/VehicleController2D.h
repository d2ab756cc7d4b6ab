#pragma once
// The driving step of one vehicle, run every fixed step: the player's force-driven physics
// (manual) or the opponent's path follower (auto), then the ground test that fails a run
// after more than four seconds without ground under the body. Sessions, hazards, the timer
// and the screens freeze, pause, crash and flip it.
#include <array>

#include "driving/CONTROLS.h"
#include "platform/engine/Engine.h"

namespace overhill {

class AudioSource;
class AudioClip;
class CircleCollider2D;
class MobileControls;
class ParticleSystem;
class Rigidbody2D;
class WheelJoint2D;

class VehicleController2D : public Behaviour {
  OVERHILL_COMPONENT(VehicleController2D)
 public:
  // The player's vehicle: the last manual vehicle that woke.
  static inline Ref<VehicleController2D> player;
  static void ResetStatics() { player.reset(); }

  // Driving constants.
  static constexpr float kAirSecondsToFail = 4;
  static constexpr float kGroundRay = 3;        // body ground test, units along the body's down
  static constexpr float kWheelProbe = 0.2f;    // back-wheel probe below the rim
  static constexpr float kRimGap = 0.05f;       // probe origin beyond the rim
  static constexpr float kGuideProbe = 50;      // auto: rear guide ray length
  static constexpr float kWallProbe = 7;        // auto: front wall ray length
  static constexpr int kStallSteps = 51;        // auto: stalled steps before a reset
  static constexpr float kEndOfCourseBrake = 0.95f;  // auto: velocity kept per step past the guide
  static constexpr float kFlipProbeHeight = 3;  // end of a flip: ground looked for this far above
  static constexpr float kWheelClearance = 0.03f;  // and the wheels put back this far above it

  float fuel = 100;
  CONTROLS controlss = CONTROLS::manual;
  Ref<Rigidbody2D> rb;
  Ref<CircleCollider2D> bkcol;
  Ref<CircleCollider2D> frcol;
  float forwardMul = 0;  // throttle of this step, -1..1
  float TiltingMul = 0;  // lean of this step, -1 (left)..1 (right)
  Ref<MobileControls> mc;
  int Acceleration = 150;
  float MaxSpeed = 10;
  float MinSpeed = 0;
  float aispeed = 0;
  Ref<ParticleSystem> fireEff1;
  Ref<ParticleSystem> fireEff2;
  Ref<ParticleSystem> DustEff;
  bool _iscrashed = false;
  bool _paused = false;
  Ref<AudioSource> idleAudio;
  Ref<AudioSource> accelAudio;
  int autocounter = 0;
  float pitch = 0;
  bool isAi = false;
  float val = 0;  // seconds without ground under the body
  bool isGrounded = false;
  Ref<GameObject> frontWheels;
  Ref<GameObject> rareWheels;
  Ref<GameObject> dummyWheels;
  Ref<WheelJoint2D> joint1;
  Ref<WheelJoint2D> joint2;
  // The lean: torque in newton metres at full lean; templates scale it with their handling.
  // Leaning right turns the body clockwise (nose down), left counter-clockwise (nose up).
  float leanTorque = 0;
  // What the idle source plays (none: silence).
  std::shared_ptr<AudioClip> idleClip;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;

  void Freeze();
  void UnFreeze();
  void Pause();
  void PauseExit();
  void FinishRace();
  void Crash();
  void RefillFuel();
  void Flip1();
  void Flip2();
  void SetToNormal();
  void stopAllSounds();
  void playAllSounds();
  void ExploidTruck() {}

  // The back-wheel probe: ground within 0.2 units below the back wheel's rim.
  bool BackWheelOnGround() const;
  // The fuel after a grounded step at throttle t: 0.07 a step at full throttle, and a
  // further 0.005 while idling (-0.05 < t <= 0.05).
  static float FuelAfterStep(float fuel, float t);
  // The engine pitch at a body speed: speed / 5, silent below 0.3, at most 1.
  static float PitchForSpeed(float speed);
  // The body or one of its children (wheels, sensors).
  bool IsOwnPart(const GameObject* object) const;

 private:
  void DriveStep();
  bool ManualProgram();  // false when the step ends early (no tail)
  void AutoProgram();
  void Tail();
  void SwitchOffFire();
  void SetDust(float rate);
  void Flip(const Vector3& turn);
  void LiftWheelsClearOfGround();
  void AddEngineSounds();
  void HoldEngineSounds(bool hold);
  std::array<AudioSource*, 2> EngineSources() const { return {accelAudio.get(), idleAudio.get()}; }

  bool engineWaitsForSound_ = false;  // made while the effects were off: started once they are on
};

}  // namespace overhill
