#pragma once
// Plays a Script against the running game: called once before every frame, it performs the
// actions that are due in unscaled time, and those whose log text has appeared.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Script.h"

namespace overhill {

// How actions reach the game; the program fills these with the widget router, the
// screenshot writer and the simulated services.
struct ScriptTargets {
  std::function<bool(const std::string& name)> click;
  std::function<bool(const std::string& name)> pointerDown;
  std::function<bool(const std::string& name)> pointerUp;
  std::function<bool(const std::string& file)> screenshot;
  std::function<bool(const std::string& words)> service;
};

class ScriptRunner {
 public:
  ScriptRunner(Script script, ScriptTargets targets);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;

  // Before each frame: releases keys pressed by 'key' last frame, then runs what is due.
  void BeforeFrame();
  // After a frame is shown: when every line due now is a quit, quits at once, so that a run
  // ending on a frame ends with it and not after the wait for the next one. Anything else due
  // leaves them all to BeforeFrame, in their order.
  void QuitIfDue();
  bool finished() const;

 private:
  struct Pending {
    ScriptLine line;
    bool armed = false;  // its 'on' text was seen
    double due = 0;
    bool done = false;
  };
  void Perform(const ScriptLine& line);
  bool Due(const Pending& p) const;

  std::vector<Pending> pending_;
  ScriptTargets targets_;
  std::vector<int> keysToRelease_;
  // Names held down: like fingers, the screen stays held until the last is let go.
  std::set<std::string> held_;
  std::uint64_t logToken_ = 0;
  bool pointerHeld_ = false;
};

}  // namespace overhill
