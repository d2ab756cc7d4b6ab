/*
 * Creates tweens and hands out the handles that steer them. A factory wraps the reading and
 * writing of its target in a track, Start puts the track in a shared TweenState, and the
 * TweenRunner keeps that state alive and advances it each frame. The handle holds only a weak
 * pointer, so each option first locks it and does nothing once the state is gone. Calls by target
 * skip the handle and go straight to the runner.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Log.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenState.h"

namespace overhill {
namespace {

// A negative or NaN duration becomes 0. The owner must already be held by a shared_ptr, as
// shared_from_this requires; it also becomes the default key for Kill and IsTweening.
Tween Start(GameObject* owner, std::unique_ptr<TweenTrack> track, float duration) {
  auto state = std::make_shared<TweenState>();
  state->track = std::move(track);
  state->duration = duration > 0 ? duration : 0;
  if (owner) {
    state->owner = owner->shared_from_this();
    state->owned = true;
    state->key = owner;
  }
  return Tween(TweenRunner::Get().Add(std::move(state)));
}

// A transform tween with no object does nothing; the caller gets an empty handle.
bool Missing(const GameObject* go, const char* what) {
  if (go) return false;
  Log::Warningf("Tween::{}: no object to tween", what);
  return true;
}

// endFromStart, when given, works out the end from the start value, for ends that cannot be known
// until the start is read; without it the tween ends at to.
template <typename T>
Tween StartValue(GameObject* go, std::function<T()> get, std::function<void(const T&)> set, T to,
                 float duration, std::function<T(const T&)> endFromStart = nullptr) {
  return Start(go, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to,
                                                   std::move(endFromStart)),
               duration);
}

// One axis of a vector the transform holds; the other axes stay free for other code.
Tween AxisTween(GameObject* go, int axis, float to, float duration,
                Vector3 (*read)(const Transform&), void (*write)(Transform&, const Vector3&)) {
  // The lambdas keep a bare Transform pointer, so go must also be the tween's owner: its
  // destruction ends the tween that uses the pointer.
  Transform* t = &go->transform();
  return StartValue<float>(
      go, [t, axis, read] { return read(*t)[axis]; },
      [t, axis, read, write](const float& v) {
        // The vector is read afresh on each write, so MoveLocalX and MoveLocalY can run together
        // on one object without undoing each other's axis.
        Vector3 value = read(*t);
        value[axis] = v;
        write(*t, value);
      },
      to, duration);
}

// One read and write pair for each property, as plain functions so that AxisTween and VectorTween
// can take them as function pointers.
Vector3 ReadLocalPosition(const Transform& t) { return t.localPosition(); }
void WriteLocalPosition(Transform& t, const Vector3& v) { t.SetLocalPosition(v); }
Vector3 ReadPosition(const Transform& t) { return t.position(); }
void WritePosition(Transform& t, const Vector3& v) { t.SetPosition(v); }
Vector3 ReadScale(const Transform& t) { return t.localScale(); }
void WriteScale(Transform& t, const Vector3& v) { t.SetLocalScale(v); }

// Writes all three components on each step, so it overrides an axis tween of the same property
// that was started earlier.
Tween VectorTween(GameObject* go, const Vector3& to, float duration,
                  Vector3 (*read)(const Transform&), void (*write)(Transform&, const Vector3&)) {
  Transform* t = &go->transform();
  return StartValue<Vector3>(
      go, [t, read] { return read(*t); }, [t, write](const Vector3& v) { write(*t, v); }, to,
      duration);
}

}  // namespace

// With no object, this and the other transform factories return an empty handle, on which chained
// options do nothing, so callers need no check of their own.
Tween Tween::MoveLocal(GameObject* go, const Vector3& to, float duration) {
  if (Missing(go, "MoveLocal")) return {};
  return VectorTween(go, to, duration, ReadLocalPosition, WriteLocalPosition);
}
Tween Tween::MoveLocalX(GameObject* go, float to, float duration) {
  if (Missing(go, "MoveLocalX")) return {};
  return AxisTween(go, 0, to, duration, ReadLocalPosition, WriteLocalPosition);
}
Tween Tween::MoveLocalY(GameObject* go, float to, float duration) {
  if (Missing(go, "MoveLocalY")) return {};
  return AxisTween(go, 1, to, duration, ReadLocalPosition, WriteLocalPosition);
}
Tween Tween::MoveLocalZ(GameObject* go, float to, float duration) {
  if (Missing(go, "MoveLocalZ")) return {};
  return AxisTween(go, 2, to, duration, ReadLocalPosition, WriteLocalPosition);
}
// The world position is what gets read and written, so the target stays fixed in the world even if
// the parent moves meanwhile.
Tween Tween::Move(GameObject* go, const Vector3& worldTo, float duration) {
  if (Missing(go, "Move")) return {};
  return VectorTween(go, worldTo, duration, ReadPosition, WritePosition);
}
Tween Tween::MoveX(GameObject* go, float worldTo, float duration) {
  if (Missing(go, "MoveX")) return {};
  return AxisTween(go, 0, worldTo, duration, ReadPosition, WritePosition);
}
Tween Tween::MoveY(GameObject* go, float worldTo, float duration) {
  if (Missing(go, "MoveY")) return {};
  return AxisTween(go, 1, worldTo, duration, ReadPosition, WritePosition);
}
Tween Tween::MoveZ(GameObject* go, float worldTo, float duration) {
  if (Missing(go, "MoveZ")) return {};
  return AxisTween(go, 2, worldTo, duration, ReadPosition, WritePosition);
}
Tween Tween::Scale(GameObject* go, const Vector3& to, float duration) {
  if (Missing(go, "Scale")) return {};
  return VectorTween(go, to, duration, ReadScale, WriteScale);
}
Tween Tween::ScaleX(GameObject* go, float to, float duration) {
  if (Missing(go, "ScaleX")) return {};
  return AxisTween(go, 0, to, duration, ReadScale, WriteScale);
}
Tween Tween::ScaleY(GameObject* go, float to, float duration) {
  if (Missing(go, "ScaleY")) return {};
  return AxisTween(go, 1, to, duration, ReadScale, WriteScale);
}
Tween Tween::ScaleZ(GameObject* go, float to, float duration) {
  if (Missing(go, "ScaleZ")) return {};
  return AxisTween(go, 2, to, duration, ReadScale, WriteScale);
}

Tween Tween::Rotate(GameObject* go, const Vector3& euler, float duration, RotateMode mode) {
  if (Missing(go, "Rotate")) return {};
  Transform* t = &go->transform();
  // Stays empty for Absolute, which makes euler itself the end. The lambdas below copy euler, as
  // they run after this call has returned.
  std::function<Vector3(const Vector3&)> endFromStart;
  if (mode == RotateMode::Relative) {
    endFromStart = [euler](const Vector3& start) { return start + euler; };
  } else if (mode == RotateMode::Shortest) {
    // From y = 350 to a given 10, the wrapped difference is +20, so the tween ends at 370;
    // Absolute would turn back through 340 degrees. The end may thus lie outside 0 to 360.
    endFromStart = [euler](const Vector3& start) {
      return start + Vector3(math::DeltaAngle(start.x, euler.x), math::DeltaAngle(start.y, euler.y),
                             math::DeltaAngle(start.z, euler.z));
    };
  }
  return StartValue<Vector3>(
      go, [t] { return t->localEulerAngles(); },
      [t](const Vector3& e) { t->SetLocalEulerAngles(e); }, euler, duration,
      std::move(endFromStart));
}

Tween Tween::PunchScale(GameObject* go, const Vector3& punch, float duration, int vibrato,
                        float elasticity) {
  if (Missing(go, "PunchScale")) return {};
  Transform* t = &go->transform();
  Tween tween = Start(go,
                      std::make_unique<PunchTrack>([t] { return t->localScale(); },
                                                   [t](const Vector3& s) { t->SetLocalScale(s); },
                                                   punch, vibrato, elasticity),
                      duration);
  // SetEase returns a reference to the local handle, but the return type is a value, so the caller
  // gets a copy and can still choose another ease.
  return tween.SetEase(Ease::Linear);
}

Tween Tween::Value(GameObject* owner, float from, float to, float duration,
                   std::function<void(float)> onUpdate) {
  // Calling an empty std::function throws, so a missing callback becomes one that does nothing;
  // the tween still runs and can serve as a timer for OnComplete.
  if (!onUpdate) onUpdate = [](float) {};
  auto set = [f = std::move(onUpdate)](const float& v) { f(v); };
  return Start(owner, std::make_unique<ValueTrack<float>>(std::move(set), from, to), duration);
}

Tween Tween::To(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                float to, float duration) {
  // Without both functions there is no tween, and unlike the transform factories this logs
  // nothing. With a null owner nothing ends the tween by destruction, so whatever the functions
  // capture must outlive it.
  if (!get || !set) return {};
  return StartValue<float>(owner, std::move(get), [s = std::move(set)](const float& v) { s(v); },
                           to, duration);
}
Tween Tween::To(GameObject* owner, std::function<Vector3()> get,
                std::function<void(const Vector3&)> set, const Vector3& to, float duration) {
  if (!get || !set) return {};
  return StartValue<Vector3>(owner, std::move(get), std::move(set), to, duration);
}
Tween Tween::To(GameObject* owner, std::function<Color()> get,
                std::function<void(const Color&)> set, const Color& to, float duration) {
  if (!get || !set) return {};
  return StartValue<Color>(owner, std::move(get), std::move(set), to, duration);
}

Tween& Tween::SetDelay(float seconds) {
  // Ignored once the tween has begun. A second call replaces the wait still left; it does not add
  // to it.
  if (auto s = state_.lock(); s && !s->begun) s->delayLeft = seconds;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto s = state_.lock()) {
    // Any negative count means forever and 0 counts as one play: -5 becomes -1, 0 becomes 1, 3
    // stays 3.
    s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    s->loopType = type;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  // There is one callback slot, so a second call replaces the first callback.
  if (auto s = state_.lock()) s->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::SetRealtime(bool realtime) {
  // The runner reads this flag on each tick to choose the time step, so it can be switched midway.
  if (auto s = state_.lock()) s->realtime = realtime;
  return *this;
}
Tween& Tween::SetTarget(const void* key) {
  // Only the key changes, not the owner: destroying the object still ends the tween, but Kill on
  // the object no longer finds it. A null key makes it unreachable by target, as the runner
  // matches nothing to null.
  if (auto s = state_.lock()) s->key = key;
  return *this;
}
Tween& Tween::From() {
  auto s = state_.lock();
  if (!s || s->dead || s->OwnerGone()) return *this;
  // The begun test comes first so that MakeFrom, which moves the target, is not called on a tween
  // under way.
  if (s->begun || !s->track->MakeFrom())
    Log::Warning("Tween::From: this tween has no target value to start from");
  return *this;
}

// A dead state can stay in the runner until its next clean-up, so a successful lock alone does not
// mean the tween is running.
bool Tween::IsActive() const {
  auto s = state_.lock();
  return s && !s->dead && !s->OwnerGone();
}
// Without complete this only sets a mark; the runner drops the state later, so its list does not
// change under a tick in progress. The local shared pointer keeps the state alive through
// Complete, even if the callback clears the runner.
void Tween::Kill(bool complete) {
  auto s = state_.lock();
  if (!s) return;
  if (complete) s->Complete();
  else s->dead = true;
}

// The count covers the tweens that matched at the call, completed ones included; a null target
// gives 0.
int Tween::Kill(const void* target, bool complete) { return TweenRunner::Get().Kill(target, complete); }
bool Tween::IsTweening(const void* target) { return TweenRunner::Get().IsTweening(target); }
void Tween::KillAll() { TweenRunner::Get().Clear(); }
int Tween::ActiveCount() { return TweenRunner::Get().ActiveCount(); }

}  // namespace overhill
