/*
 * Suspending starts the fetch and makes the sequence wait on a flag that the fetch's callback
 * sets.
 */
#include "HttpFetch.h"

#include "platform/engine/Time.h"

namespace overhill {

HttpFetch::~HttpFetch() {
  if (state_ && !state_->done) Http::Cancel(id_);
}

void HttpFetch::await_suspend(Coroutine::Handle h) {
  // Shared with both lambdas, so it stays valid if this object goes first.
  auto state = std::make_shared<State>();
  state_ = state;
  id_ = Http::Get(url_, [state](const HttpResult& r) {
    state->result = r;
    state->done = true;
  });
  auto& wait = h.promise().wait;
  wait = {};
  wait.kind = CoroutineWait::Kind::Until;
  wait.ready = [state] { return state->done; };
  wait.afterFrame = Time::frameCount - 1;
}

HttpResult HttpFetch::await_resume() { return std::move(state_->result); }

}  // namespace overhill
