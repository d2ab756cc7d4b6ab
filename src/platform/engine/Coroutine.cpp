/*
 * Manages the ownership of coroutine frames and records what a suspended sequence waits for. Each
 * await_suspend resets the wait record in the promise, so no predicate from an earlier wait
 * lingers, then fills in its own condition.
 */
#include "Coroutine.h"

#include "Time.h"

namespace overhill {

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
  // Without this test, a self-move would destroy the very frame it is meant to keep.
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

CoroutineState::~CoroutineState() {
  if (handle) handle.destroy();
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = CoroutineWait::Kind::Scaled;
  w.until = Time::time + seconds;
  w.afterFrame = Time::frameCount;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = CoroutineWait::Kind::Realtime;
  w.until = Time::unscaledTime + seconds;
  w.afterFrame = Time::frameCount;
}

void NextFrame::await_suspend(Coroutine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = CoroutineWait::Kind::Frame;
  w.afterFrame = Time::frameCount;
}

void WaitUntil::await_suspend(Coroutine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = CoroutineWait::Kind::Until;
  w.ready = predicate;
  // One frame back, so the condition may be met in the current frame: awaited in frame 10, this
  // stores 9, and 10 is already later.
  w.afterFrame = Time::frameCount - 1;
}

void CoroutineHandle::await_suspend(Coroutine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = CoroutineWait::Kind::Until;
  // Held weakly, so waiting does not keep the other sequence's state alive; a state that is gone
  // counts as finished.
  std::weak_ptr<CoroutineState> child = state_;
  w.ready = [child] {
    auto s = child.lock();
    return !s || s->done || s->stopped;
  };
  w.afterFrame = Time::frameCount - 1;
}

}  // namespace overhill
