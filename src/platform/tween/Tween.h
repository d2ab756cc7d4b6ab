#pragma once
// Tweens of transforms and values, run by the frame after the behaviours' Update (in scaled
// time unless asked for real time), read well in game code:
//
//   Tween::MoveLocalX(card, 1500, 0.5f).SetDelay(3).SetEase(Ease::OutBack)
//       .OnComplete([this] { Next(); });
//   Tween::MoveLocalY(popUp, 1000, 0.4f).From().SetEase(Ease::Spring);
//   Tween::Value(gameObject(), 0, score, 2).SetDelay(0.5f).SetEase(Ease::OutExpo);
//
// A Tween is a small handle; copies refer to the same running tween and setting options on a
// finished one does nothing. Options are meant to be set in the statement that creates it.
//
// Rules:
// - A "to" tween reads its start value when its delay ends; From() instead jumps to the given
//   value at once and tweens back to the value the target has now.
// - Transform tweens are keyed by their object (Kill, IsTweening) and end quietly when it is
//   destroyed. Value and getter/setter tweens take an owner object for the same purpose
//   (null: no key, never ends by destruction).
// - Rotations tween local Euler angles, so a relative (0, 360, 0) spins once about y.
// - Loops: count is the number of plays in total (1 once, -1 forever); a yoyo play back
//   counts as one. The delay is waited once, before the first play.
// - Kill leaves the target where it is; Kill(target, true) jumps to the end (even during the
//   delay) and runs OnComplete. Finished tweens are dropped.
#include <functional>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

namespace overhill {

enum class LoopType { Restart, Yoyo };

enum class RotateMode {
  Absolute,  // to the given Euler angles, each angle moving the plain difference
  Relative,  // by the given Euler delta from the start
  Shortest,  // to the given angles, each wrapped to within 180 degrees of the start
};

struct TweenState;

class Tween {
 public:
  Tween() = default;

  // ---- transform tweens (local values unless the name says world) ----
  static Tween MoveLocal(GameObject* go, const Vector3& to, float duration);
  static Tween MoveLocalX(GameObject* go, float to, float duration);
  static Tween MoveLocalY(GameObject* go, float to, float duration);
  static Tween MoveLocalZ(GameObject* go, float to, float duration);
  static Tween Move(GameObject* go, const Vector3& worldTo, float duration);
  static Tween MoveX(GameObject* go, float worldTo, float duration);
  static Tween MoveY(GameObject* go, float worldTo, float duration);
  static Tween MoveZ(GameObject* go, float worldTo, float duration);
  static Tween Scale(GameObject* go, const Vector3& to, float duration);
  static Tween ScaleX(GameObject* go, float to, float duration);
  static Tween ScaleY(GameObject* go, float to, float duration);
  static Tween ScaleZ(GameObject* go, float to, float duration);
  static Tween Rotate(GameObject* go, const Vector3& euler, float duration,
                      RotateMode mode = RotateMode::Absolute);
  // Shakes the local scale by punch and settles back where it was: vibrato swings over the
  // duration, elasticity (0..1) how far each swing goes back past the rest scale. Linear ease
  // unless set otherwise.
  static Tween PunchScale(GameObject* go, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1);

  // ---- values ----
  // from -> to, onUpdate called with the value every frame the tween runs.
  static Tween Value(GameObject* owner, float from, float to, float duration,
                     std::function<void(float)> onUpdate);
  // Generic getter/setter tweens (colours and alphas of widgets are built on these).
  static Tween To(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                  float to, float duration);
  static Tween To(GameObject* owner, std::function<Vector3()> get,
                  std::function<void(const Vector3&)> set, const Vector3& to, float duration);
  static Tween To(GameObject* owner, std::function<Color()> get,
                  std::function<void(const Color&)> set, const Color& to, float duration);

  // ---- options ----
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);
  // Counts unscaled time, so it runs at time scale 0 (paused pages).
  Tween& SetRealtime(bool realtime = true);
  // The key Kill and IsTweening find it by (its object by default).
  Tween& SetTarget(const void* key);
  // The value given to the factory becomes the start: the target jumps there now and the
  // tween ends at the value it has at this call. Only for tweens made with a target value.
  Tween& From();

  // Still running (or waiting for its delay).
  bool IsActive() const;
  void Kill(bool complete = false);

  // ---- by target ----
  // Every tween of that key; returns how many were stopped.
  static int Kill(const void* target, bool complete = false);
  static int Kill(const GameObject* go, bool complete = false) {
    return Kill(static_cast<const void*>(go), complete);
  }
  static int Kill(const Transform* t, bool complete = false) {
    return t ? Kill(t->gameObject(), complete) : 0;
  }
  static bool IsTweening(const void* target);
  static bool IsTweening(const GameObject* go) { return IsTweening(static_cast<const void*>(go)); }
  static bool IsTweening(const Transform* t) { return t && IsTweening(t->gameObject()); }
  // Every tween, without completing (the frame's reset does this).
  static void KillAll();
  // Tweens running or waiting (tests).
  static int ActiveCount();

  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

 private:
  std::weak_ptr<TweenState> state_;
};

}  // namespace overhill
