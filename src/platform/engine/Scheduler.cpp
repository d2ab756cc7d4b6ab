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
  if (std::exception_ptr error = s->handle.promise().error) {
    s->handle.promise().error = nullptr;
    std::rethrow_exception(error);
  }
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

bool Scheduler::ResumeIfDue(const std::shared_ptr<CoroutineState>& s) {
  if (s->done || s->stopped || s->running) return false;
  if (s->ownerAlive.expired() || !s->owner->gameObject()->activeInHierarchy()) {
    s->stopped = true;
    return false;
  }
  if (!IsDue(s->handle.promise().wait)) return false;
  Resume(s);
  return true;
}

void Scheduler::Tick() {
  // Sequences: a snapshot, so sequences started now first resume next frame...
  const std::size_t before = routines_.size();
  auto snapshot = routines_;
  for (auto& s : snapshot) ResumeIfDue(s);
  // ...unless what they wait for is already in hand: a chain of bundled reads (a feed, then
  // the pictures it names) then ends in the frame it began rather than a frame a link. Each
  // is resumed once, after the sequence that started it; those it starts follow in turn.
  for (std::size_t i = before; i < routines_.size(); ++i) {
    const std::shared_ptr<CoroutineState> s = routines_[i];  // Resume may add to the list
    if (s->handle && !s->done && s->handle.promise().wait.answerInHand) ResumeIfDue(s);
  }
  std::erase_if(routines_, [](const auto& s) { return (s->done || s->stopped) && !s->running; });

  // Delayed calls, in the order they fall due (ties in the order they were made), each at
  // most once a frame. Calls made meanwhile that are already due run in this frame too.
  const double now = Time::time + kTimeSlack;
  ++tick_;
  while (true) {
    std::size_t next = invokes_.size();
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
      const Invocation& v = invokes_[i];
      if (v.cancelled || v.ranInTick == tick_ || v.due > now || v.ownerAlive.expired()) continue;
      if (next == invokes_.size() || v.due < invokes_[next].due) next = i;
    }
    if (next == invokes_.size()) break;
    Invocation& v = invokes_[next];
    v.ranInTick = tick_;
    std::function<void()> call = v.call;
    if (v.repeat > 0) {
      v.due += v.repeat;
    } else {
      v.cancelled = true;
    }
    call();  // may add or cancel invocations: nothing is erased before the loop ends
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
