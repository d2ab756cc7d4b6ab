#pragma once
// A headless run's script: one action a line, '#' starts a comment.
//   at 2.5 click ClaimBtn              seconds of unscaled time since start
//   on "page Index 4" click Level1     when a log line containing the text is first written
//   on "Unfreeze" after 1.5 key Space  the same, 1.5 s of unscaled time later
//   at 20 down Accelerate / at 24 up Accelerate
//   at 25 key Space   (keydown / keyup hold and release; back = the device back key)
//   at 30 screenshot out/run.png
//   at 31 service ironsource rewarded fill
//   at 60 quit [CODE]
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace overhill {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ScriptAction {
  enum class Kind { Click, Down, Up, Key, KeyDown, KeyUp, Back, Screenshot, Service, Quit };
  Kind kind = Kind::Quit;
  std::string argument;              // the object name, key name, file, or service words
  int exitCode = 0;                  // quit
};

struct ScriptLine {
  int lineNumber = 0;
  std::optional<double> at;          // "at SECONDS"
  std::string onText;                // "on TEXT"
  double after = 0;                  // "after SECONDS" of an on-line
  ScriptAction action;
};

class Script {
 public:
  // Throws ScriptError naming the label and line of the first bad line.
  static Script Parse(const std::string& text, const std::string& label);
  static Script Load(const std::string& path);
  Script() = default;
  explicit Script(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
  const std::vector<ScriptLine>& lines() const { return lines_; }

 private:
  std::vector<ScriptLine> lines_;
};

}  // namespace overhill
