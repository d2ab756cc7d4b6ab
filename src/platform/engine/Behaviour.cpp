/*
 * Passes sequences and delayed calls on to the shared Scheduler, naming this behaviour as their
 * owner so that they can be stopped or queried together later. Nothing about them is stored here.
 */
#include "Behaviour.h"

#include "GameObject.h"
#include "Log.h"
#include "Scheduler.h"

namespace overhill {

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  // The null test comes first because the next one goes through the object. The empty handle
  // returned on refusal counts as done, so a sequence that awaits it carries on without
  // suspending.
  if (!gameObject() || !gameObject()->activeInHierarchy() || destroyed()) {
    Log::Warningf("Coroutine couldn't be started because the game object '{}' is inactive",
                  gameObject() ? gameObject()->name : std::string("?"));
    return {};
  }
  return CoroutineHandle(Scheduler::Get().Start(this, std::move(routine)));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) {
  if (handle.valid()) Scheduler::Get().Stop(handle.state());
}

void Behaviour::StopAllCoroutines() { Scheduler::Get().StopAll(this); }

void Behaviour::Invoke(const std::string& name, std::function<void()> call, float delay) {
  // The -1 stands where InvokeRepeating passes its interval, since this call has none.
  Scheduler::Get().AddInvoke(this, name, std::move(call), delay, -1);
}

void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> call, float delay,
                                float repeat) {
  Scheduler::Get().AddInvoke(this, name, std::move(call), delay, repeat);
}

// A pointer to the name limits the request to that name; null covers all of this behaviour's
// calls.
void Behaviour::CancelInvoke(const std::string& name) { Scheduler::Get().CancelInvoke(this, &name); }
void Behaviour::CancelInvoke() { Scheduler::Get().CancelInvoke(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const {
  return Scheduler::Get().IsInvoking(this, &name);
}
bool Behaviour::IsInvoking() const { return Scheduler::Get().IsInvoking(this, nullptr); }

}  // namespace overhill
