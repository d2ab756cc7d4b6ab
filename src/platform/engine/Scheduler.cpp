#include "Scheduler.h"

#include "Behaviour.h"
#include "GameObject.h"
#include "Time.h"
#include "World.h"

namespace overhill {
namespace {
// Sums of many 1/60 s frames land a hair short of round figures; a 5.5 s wait must end on
// the frame where the clock reads 5.5.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler& Scheduler::Get() {
  static Scheduler scheduler;
  return scheduler;
}

void Scheduler::Clear() {
  for (auto& r : routines_) r->stopped = true;
  routines_.clear();
  invokes_.clear();
  destroys_.clear();
}

std::shared_ptr<CoroutineState> Scheduler::Start(Behaviour* owner, Coroutine routine) {
  auto state = std::make_shared<CoroutineState>();
  state->handle = routine.release();
  state->owner = owner;
  state->ownerAlive = owner->weak_from_this();
  if (!state->handle) {
    state->done = true;
    return state;
  }
  routines_.push_back(state);
  Resume(state);
  return state;
}

void Scheduler::Resume(const std::shared_ptr<CoroutineState>& s) {
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->handle.done()) s->done = true;
}

void Scheduler::StopAll(const Behaviour* owner) {
  for (auto& r : routines_)
    if (r->owner == owner) r->stopped = true;
}

void Scheduler::Stop(const std::shared_ptr<CoroutineState>& state) { state->stopped = true; }

bool Scheduler::IsDue(const CoroutineWait& w) const {
  if (Time::frameCount <= w.afterFrame) return false;
  switch (w.kind) {
    case CoroutineWait::Kind::None:
    case CoroutineWait::Kind::Frame: return true;
    case CoroutineWait::Kind::Scaled: return Time::time + kTimeSlack >= w.until;
    case CoroutineWait::Kind::Realtime: return Time::unscaledTime + kTimeSlack >= w.until;
    case CoroutineWait::Kind::Until: return w.ready && w.ready();
  }
  return false;
}

void Scheduler::Tick() {
  // Sequences: a snapshot, so sequences started now first resume next frame.
  auto snapshot = routines_;
  for (auto& s : snapshot) {
    if (s->done || s->stopped || s->running) continue;
    if (s->ownerAlive.expired() || !s->owner->gameObject()->activeInHierarchy()) {
      s->stopped = true;
      continue;
    }
    if (IsDue(s->handle.promise().wait)) Resume(s);
  }
  std::erase_if(routines_, [](const auto& s) { return (s->done || s->stopped) && !s->running; });

  // Delayed calls, in the order they fall due.
  const double now = Time::time + kTimeSlack;
  for (std::size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled || invokes_[i].ownerAlive.expired()) continue;
    if (invokes_[i].due > now) continue;
    std::function<void()> call = invokes_[i].call;
    if (invokes_[i].repeat > 0) {
      invokes_[i].due += invokes_[i].repeat;
    } else {
      invokes_[i].cancelled = true;
    }
    call();  // may add or cancel invocations: index access stays valid
  }
  std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled || i.ownerAlive.expired(); });

  for (std::size_t i = 0; i < destroys_.size(); ++i) {
    if (destroys_[i].target.expired() || destroys_[i].due > now) continue;
    GameObject* go = destroys_[i].object;
    destroys_[i].target.reset();
    Destroy(go);
  }
  std::erase_if(destroys_, [](const DelayedDestroy& d) { return d.target.expired(); });
}

void Scheduler::AddInvoke(Behaviour* owner, const std::string& name, std::function<void()> call,
                          float delay, float repeat) {
  invokes_.push_back(
      {owner->weak_from_this(), owner, name, std::move(call), Time::time + delay, repeat});
}

void Scheduler::CancelInvoke(const Behaviour* owner, const std::string* name) {
  for (auto& i : invokes_)
    if (i.owner == owner && (!name || i.name == *name)) i.cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string* name) const {
  for (auto& i : invokes_)
    if (!i.cancelled && !i.ownerAlive.expired() && i.owner == owner && (!name || i.name == *name))
      return true;
  return false;
}

void Scheduler::DestroyLater(GameObject* object, float delay) {
  destroys_.push_back({object->weak_from_this(), object, Time::time + delay});
}

}  // namespace overhill
