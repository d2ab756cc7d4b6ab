#pragma once
// Runs timed sequences and delayed calls after the frame's Update, and destroy-after-delay.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Coroutine.h"

namespace overhill {

class Behaviour;
class GameObject;

class Scheduler {
 public:
  static Scheduler& Get();
  void Clear();

  std::shared_ptr<CoroutineState> Start(Behaviour* owner, Coroutine routine);
  // Marks every sequence of an owner stopped; frames are freed when not running.
  void StopAll(const Behaviour* owner);
  void Stop(const std::shared_ptr<CoroutineState>& state);

  void AddInvoke(Behaviour* owner, const std::string& name, std::function<void()> call,
                 float delay, float repeat);
  void CancelInvoke(const Behaviour* owner, const std::string* name);
  bool IsInvoking(const Behaviour* owner, const std::string* name) const;
  void DestroyLater(GameObject* object, float delay);

  // After Update: resume due sequences, then run due delayed calls.
  void Tick();
  std::size_t RunningCount() const { return routines_.size(); }

 private:
  struct Invocation {
    std::weak_ptr<void> ownerAlive;
    const Behaviour* owner;
    std::string name;
    std::function<void()> call;
    double due;
    float repeat;
    bool cancelled = false;
    std::uint64_t ranInTick = 0;
  };
  struct DelayedDestroy {
    std::weak_ptr<void> target;
    GameObject* object;
    double due;
  };
  void Resume(const std::shared_ptr<CoroutineState>& s);
  // Resumes a live sequence whose wait is over; false when it is not resumed.
  bool ResumeIfDue(const std::shared_ptr<CoroutineState>& s);
  bool IsDue(const CoroutineWait& w) const;

  std::vector<std::shared_ptr<CoroutineState>> routines_;
  std::vector<Invocation> invokes_;
  std::vector<DelayedDestroy> destroys_;
  std::uint64_t tick_ = 0;
};

}  // namespace overhill
