#pragma once
// Timed sequences as C++20 coroutines. A function returning Coroutine may co_await
//   WaitForSeconds{s}          scaled seconds (stops while timeScale is 0)
//   WaitForSecondsRealtime{s}  real seconds
//   NextFrame{}                the next frame's update
//   WaitUntil{predicate}       the first frame update where predicate() holds
//   a CoroutineHandle          another sequence to finish
// and is started with Behaviour::StartCoroutine. A wait of 0 s or less resumes next frame.
// An exception a sequence lets out (a broken prefab it instantiates) ends the sequence and
// goes on from the call that resumed it: StartCoroutine, or the frame, up to the front end.
#include "platform/engine/CoroutineSupport.h"
#include <exception>
#include <functional>
#include <memory>

namespace overhill {

class Behaviour;

struct CoroutineWait {
  enum class Kind { None, Scaled, Realtime, Frame, Until };
  Kind kind = Kind::None;
  double until = 0;            // the Time::time or Time::unscaledTime to resume at
  long long afterFrame = 0;    // resume only in a later frame than this one
  std::function<bool()> ready;
  // The answer is already here (a bundled file read when the wait began): a sequence started
  // by another sequence takes it in the same frame, as one started from a step does.
  bool answerInHand = false;
};

class Coroutine {
 public:
  struct promise_type {
    CoroutineWait wait;
    Coroutine get_return_object() {
      return Coroutine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    std::exception_ptr error;
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Coroutine& operator=(Coroutine&& o) noexcept;
  Coroutine(const Coroutine&) = delete;
  ~Coroutine();

  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// The running sequence's state, shared with whoever started it.
struct CoroutineState {
  Coroutine::Handle handle;
  Behaviour* owner = nullptr;
  std::weak_ptr<void> ownerAlive;
  bool done = false;
  bool stopped = false;
  bool running = false;
  ~CoroutineState();
};

class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::shared_ptr<CoroutineState> s) : state_(std::move(s)) {}
  bool valid() const { return state_ != nullptr; }
  // Finished, stopped, or never started.
  bool done() const { return !state_ || state_->done || state_->stopped; }
  const std::shared_ptr<CoroutineState>& state() const { return state_; }

  bool await_ready() const { return done(); }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const {}

 private:
  std::shared_ptr<CoroutineState> state_;
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const {}
};

struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const {}
};

}  // namespace overhill
