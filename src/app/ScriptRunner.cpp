/*
 * Turns each script line into a pending entry that is armed, falls due and is performed once.
 * Lines with a time are armed from the start, while the others wait for the log listener to see
 * their text. BeforeFrame and QuitIfDue share one due test and mark an entry done before handing
 * it to Perform, which drives Input or calls a target.
 */
#include "app/ScriptRunner.h"

#include "platform/engine/Engine.h"

namespace overhill {

ScriptRunner::ScriptRunner(Script script, ScriptTargets targets) : targets_(std::move(targets)) {
  for (auto& line : script.lines()) {
    Pending p;
    p.line = line;
    if (line.at) {
      p.armed = true;
      p.due = *line.at;
    }
    pending_.push_back(std::move(p));
  }
  logToken_ = Log::AddListener([this](LogLevel, const std::string& text) {
    for (auto& p : pending_) {
      // Only the first match counts: a repeat of the text does not move the due time. Empty text
      // is passed over because find would match it in every log line.
      if (p.armed || p.done || p.line.onText.empty()) continue;
      if (text.find(p.line.onText) == std::string::npos) continue;
      p.armed = true;
      // With "after 1.5", text logged at 10.0 s falls due at 11.5 s.
      p.due = Time::unscaledTime + p.line.after;
    }
  });
}

ScriptRunner::~ScriptRunner() { Log::RemoveListener(logToken_); }

// True at once for an empty script, but false for as long as one line's log text has not appeared.
bool ScriptRunner::finished() const {
  for (auto& p : pending_)
    if (!p.done) return false;
  return true;
}

bool ScriptRunner::Due(const Pending& p) const {
  // The small tolerance keeps rounding in the summed frame times from putting a line off by a
  // frame.
  return !p.done && p.armed && p.due <= Time::unscaledTime + 1e-9;
}

void ScriptRunner::QuitIfDue() {
  bool quit = false;
  for (const Pending& p : pending_) {
    if (!Due(p)) continue;
    // Returns before anything is marked done, so BeforeFrame still finds the whole set.
    if (p.line.action.kind != ScriptAction::Kind::Quit) return;
    quit = true;
  }
  if (!quit) return;
  for (Pending& p : pending_) {
    if (!Due(p)) continue;
    p.done = true;
    Perform(p.line);
  }
}

void ScriptRunner::BeforeFrame() {
  // Releasing comes before the pass, so a key pressed again in this call ends up down.
  for (int k : keysToRelease_) Input::ReleaseKey(static_cast<KeyCode>(k));
  keysToRelease_.clear();
  // Index loop: an action may log a line that arms a later one in this same pass.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    // Lines due together run in script order, not by due time. One armed by a line after it waits
    // for a later call.
    if (!Due(p)) continue;
    p.done = true;
    ScriptLine line = p.line;
    Perform(line);
  }
}

namespace {

KeyCode KeyOrWarn(const ScriptLine& line) {
  KeyCode k = Input::KeyFromName(line.action.argument);
  if (k == KeyCode::None)
    Log::Warningf("script line {}: unknown key '{}'", line.lineNumber, line.action.argument);
  return k;
}

// A target that was not set counts as a failure too, and the script carries on after the warning.
void Report(bool ok, const ScriptLine& line, const char* verb) {
  if (!ok)
    Log::Warningf("script line {}: {} {}: nothing took it", line.lineNumber, verb,
                  line.action.argument);
}

}  // namespace

void ScriptRunner::Perform(const ScriptLine& line) {
  using Kind = ScriptAction::Kind;
  const ScriptAction& a = line.action;
  switch (a.kind) {
    case Kind::Click:
      Report(targets_.click && targets_.click(a.argument), line, "click");
      break;
    case Kind::Down:
      held_.insert(a.argument);
      Input::SetPointer(true);
      Report(targets_.pointerDown && targets_.pointerDown(a.argument), line, "down");
      break;
    case Kind::Up:
      held_.erase(a.argument);
      // After down A, down B, up A the pointer stays held; up B lets it go. A name pressed twice
      // is held once, so one up frees it.
      Input::SetPointer(!held_.empty());
      Report(targets_.pointerUp && targets_.pointerUp(a.argument), line, "up");
      break;
    case Kind::Key:
      if (KeyCode k = KeyOrWarn(line); k != KeyCode::None) {
        Input::PressKey(k);
        keysToRelease_.push_back(static_cast<int>(k));
      }
      break;
    case Kind::KeyDown:
      if (KeyCode k = KeyOrWarn(line); k != KeyCode::None) Input::PressKey(k);
      break;
    case Kind::KeyUp:
      if (KeyCode k = KeyOrWarn(line); k != KeyCode::None) Input::ReleaseKey(k);
      break;
    case Kind::Back:
      Input::PressKey(KeyCode::Escape);
      keysToRelease_.push_back(static_cast<int>(KeyCode::Escape));
      break;
    case Kind::Screenshot:
      Report(targets_.screenshot && targets_.screenshot(a.argument), line, "screenshot");
      break;
    case Kind::Service:
      Report(targets_.service && targets_.service(a.argument), line, "service");
      break;
    case Kind::Quit:
      Log::Infof("script: quit {}", a.exitCode);
      Application::Quit(a.exitCode);
      break;
  }
}

}  // namespace overhill
