#pragma once
// What a tween moves: reads its start, writes a point between start and end. Tracks hold raw
// getters and setters; the tween that owns them checks its owner is alive before each call.
#include <functional>
#include <optional>

#include "platform/engine/Math.h"

namespace overhill {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start value (when the delay ends); a From() track keeps the start it was given.
  virtual void Begin() = 0;
  // Writes the value at eased progress p (0 start, 1 end; may overshoot).
  virtual void Apply(float p) = 0;
  // Swaps to a "from" tween: returns false when the track has no target value to start at.
  virtual bool MakeFrom() = 0;
};

namespace tweenmath {
inline float Mix(float a, float b, float p) { return a + (b - a) * p; }
inline Vector3 Mix(const Vector3& a, const Vector3& b, float p) { return a + (b - a) * p; }
inline Color Mix(const Color& a, const Color& b, float p) {
  return {Mix(a.r, b.r, p), Mix(a.g, b.g, p), Mix(a.b, b.b, p), Mix(a.a, b.a, p)};
}
}  // namespace tweenmath

// From a start to an end value. The end is either given, or worked out from the start when
// the tween begins (relative and shortest-path rotations).
template <typename T>
class ValueTrack : public TweenTrack {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using EndFromStart = std::function<T(const T& start)>;

  ValueTrack(Getter get, Setter set, T to, EndFromStart endFromStart = nullptr)
      : get_(std::move(get)), set_(std::move(set)), to_(to), endFromStart_(std::move(endFromStart)) {}
  // A tween with a fixed start (value tweens).
  ValueTrack(Setter set, T from, T to) : set_(std::move(set)), from_(from), to_(to), fixedStart_(true) {}

  void Begin() override {
    if (fixedStart_) return;
    from_ = get_();
    if (endFromStart_) to_ = endFromStart_(from_);
  }
  void Apply(float p) override { set_(tweenmath::Mix(from_, to_, p)); }
  bool MakeFrom() override {
    if (fixedStart_ || !get_) return false;
    const T now = get_();
    from_ = endFromStart_ ? endFromStart_(now) : to_;
    to_ = now;
    fixedStart_ = true;
    set_(from_);
    return true;
  }

 private:
  Getter get_;
  Setter set_;
  T from_{};
  T to_{};
  EndFromStart endFromStart_;
  bool fixedStart_ = false;
};

// A shake that starts and ends at rest: vibrato swings whose size falls off linearly, the
// swings back past the rest value scaled by elasticity.
class PunchTrack : public TweenTrack {
 public:
  PunchTrack(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 punch,
             int vibrato, float elasticity)
      : get_(std::move(get)), set_(std::move(set)), punch_(punch),
        vibrato_(vibrato < 1 ? 1 : vibrato), elasticity_(math::Clamp01(elasticity)) {}

  void Begin() override { rest_ = get_(); }
  void Apply(float p) override {
    constexpr float kPi = 3.14159265358979f;
    // An odd number of half swings, so the shake ends on the rest value.
    float swing = std::sin(p * kPi * static_cast<float>(2 * vibrato_ - 1));
    if (swing < 0) swing *= elasticity_;
    set_(rest_ + punch_ * (swing * (1 - p)));
  }
  bool MakeFrom() override { return false; }

 private:
  std::function<Vector3()> get_;
  std::function<void(const Vector3&)> set_;
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  Vector3 rest_{0, 0, 0};
};

}  // namespace overhill
