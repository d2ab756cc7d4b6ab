#pragma once
// Watches one replayed attempt at a level and tells how it ended: survived to the end of the
// timer, reached a finish, or failed. `overhill check levels` and the level tests drive the
// frames and the inputs; this only listens to the session.
#include <cstdint>
#include <string>

namespace overhill {

struct LevelOutcome {
  enum class Ending { None, Timer, Finish, Fail };
  Ending ending = Ending::None;
  double seconds = 0;  // of scaled time since the run began (the vehicles were released)
  // The car failed by being off the ground too long: what went wrong happened that long before.
  bool offGround = false;
  bool survived() const { return ending == Ending::Timer || ending == Ending::Finish; }
  const char* EndingName() const;
};

class LevelCheck {
 public:
  LevelCheck();
  ~LevelCheck();
  LevelCheck(const LevelCheck&) = delete;
  LevelCheck& operator=(const LevelCheck&) = delete;

  // After every frame: notices a completion that came through a finish line.
  void AfterFrame();
  bool decided() const { return outcome_.ending != LevelOutcome::Ending::None; }
  const LevelOutcome& outcome() const { return outcome_; }
  bool runStarted() const { return runStarted_; }

 private:
  void OnLine(const std::string& text);
  void Decide(LevelOutcome::Ending ending);

  LevelOutcome outcome_;
  bool runStarted_ = false;
  bool timerLine_ = false;
  bool offGroundLine_ = false;
  double runStart_ = 0;
  std::uint64_t token_ = 0;
};

}  // namespace overhill
