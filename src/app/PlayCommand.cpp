#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/Commands.h"
#include "app/DeveloperEntry.h"
#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/Monkey.h"
#include "app/PlatformServices.h"
#include "app/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontLibrary.h"

namespace overhill {
namespace {

// Screenshots asked for with --screenshot-at, taken before the first frame past their time.
class TimedScreenshots {
 public:
  TimedScreenshots(std::vector<std::pair<double, std::string>> shots, std::shared_ptr<int> failed)
      : shots_(std::move(shots)), failed_(std::move(failed)) {}
  void BeforeFrame() {
    for (auto& [at, file] : shots_) {
      if (file.empty() || Time::unscaledTime + 1e-9 < at) continue;
      if (!SaveScreenshotFile(file)) {
        Log::Warningf("screenshot {} could not be written", file);
        ++*failed_;
      }
      file.clear();
    }
  }
  // Whether a picture is due before the next frame.
  bool Due() const {
    for (const auto& [at, file] : shots_)
      if (!file.empty() && Time::unscaledTime + 1e-9 >= at) return true;
    return false;
  }
  // Once the run is over: a picture due at its last frame (--until with the same time) is of
  // that frame; one asked for past the end was not taken, as much a failure as one that could
  // not be written.
  void AtEnd() {
    BeforeFrame();
    for (auto& [at, file] : shots_) {
      if (file.empty()) continue;
      Log::Warningf("screenshot {} at {} s was not taken: the run ended at {:.3f} s", file, at,
                    Time::unscaledTime);
      ++*failed_;
      file.clear();
    }
  }

 private:
  std::vector<std::pair<double, std::string>> shots_;
  std::shared_ptr<int> failed_;
};

// The script's screenshots, counted where they could not be written.
ScriptTargets CountingScreenshotFailures(ScriptTargets targets, std::shared_ptr<int> failed) {
  targets.screenshot = [save = targets.screenshot, failed](const std::string& file) {
    const bool saved = save && save(file);
    if (!saved) ++*failed;
    return saved;
  };
  return targets;
}

// A monkey run that crashes must still say so and fail with 1, like any fault it finds. The
// sanitizers keep their own handlers (and their own report) where they have set one.
void ReportCrashesAsFaults() {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction on {};
    on.sa_handler = [](int s) {
      // Only what is safe inside a signal handler: a fixed text, the number by hand.
      char line[] = "overhill: monkey: crashed with signal 00\n";
      line[sizeof line - 4] = static_cast<char>('0' + s / 10 % 10);
      line[sizeof line - 3] = static_cast<char>('0' + s % 10);
      (void)!write(2, line, sizeof line - 1);
      _exit(1);
    };
    sigaction(sig, &on, nullptr);
  }
}

int Play(const PlayOptions& given) {
  // A window draws text from its first frame: its font library opens meanwhile.
  if (!given.headless) FontLibrary::LoadAhead();
  PlayOptions options = given;
  std::unique_ptr<Monkey> monkey;
  if (options.monkeySeed) {
    if (!options.headless) throw UsageError("--monkey plays headless: add --headless");
    // Random presses buy, spend and unlock: unless told which profile to use, they play on a
    // fresh store in memory, off the player's own progress.
    if (options.common.profileDir.empty()) options.common.memoryProfile = true;
    ReportCrashesAsFaults();
    monkey = std::make_unique<Monkey>(*options.monkeySeed);
  }
  CheckDeveloperEntry(options.scene, options.level, options.vehicle);
  // A script with a bad line is refused before a profile or a service is touched.
  std::optional<Script> script;
  if (!options.scriptFile.empty()) script = Script::Load(options.scriptFile);
  ProcessScope scope;
  SetUpProcess(options.common, options.headless, options.scene);
  ApplyDeveloperEntry(options.scene, options.level, options.vehicle);
  LoadFirstScene(options.scene);

  // The frame step owns what it uses: in the browser the page's loop outlives this function.
  // A run asked for pictures it could not write has failed, whatever the game's own code.
  auto shotsFailed = std::make_shared<int>(0);
  std::shared_ptr<ScriptRunner> runner;
  if (script)
    runner = std::make_shared<ScriptRunner>(std::move(*script),
                                            CountingScreenshotFailures(MakeScriptTargets(), shotsFailed));
  auto shots = std::make_shared<TimedScreenshots>(options.screenshots, shotsFailed);
  Monkey* tapper = monkey.get();  // headless only, so it lives as long as the loop
  auto beforeFrame = [runner, shots, tapper] {
    if (runner) runner->BeforeFrame();
    if (tapper) tapper->BeforeFrame();
    shots->BeforeFrame();
  };
  auto afterFrame = [&] {
    if (monkey) monkey->AfterFrame();
  };

  int code = 0;
  if (options.headless) {
    code = RunHeadless({options.fast, options.common.untilSeconds, beforeFrame, afterFrame});
    // A player may leave through the exit page; like a tester, the monkey opens the game again
    // (a fresh process state on the same store) until its time is up.
    double played = 0;
    while (monkey && code == 0 && Application::quitRequested() && options.common.untilSeconds) {
      played += Time::unscaledTime;
      const double left = *options.common.untilSeconds - played;
      if (left <= 0) break;
      Log::Infof("monkey: the game closed after {:.3f} s; opening it again", Time::unscaledTime);
      Frame::ResetWorld();
      StopPlatformServices();
      CommonOptions again = options.common;
      again.logFile.clear();  // the log file stays open and runs on
      SetUpProcess(again, options.headless, options.scene);
      ApplyDeveloperEntry(options.scene, options.level, options.vehicle);
      LoadFirstScene(options.scene);
      monkey->Relaunched();
      code = RunHeadless({options.fast, left, beforeFrame, afterFrame});
    }
  } else {
    // A picture due with the quit is taken first, before the next frame, as it is headless.
    code = RunWindowed(options.common.untilSeconds, beforeFrame, [runner, shots] {
      if (runner && !shots->Due()) runner->QuitIfDue();
    });
  }
  if (monkey) Log::Info(monkey->Summary());
  shots->AtEnd();
  if (*shotsFailed > 0 && code == 0) {
    std::fprintf(stderr, "overhill: %d screenshot(s) could not be written or were not taken; see the log\n", *shotsFailed);
    return 1;
  }
  return code;
}

}  // namespace

int RunPlay(const PlayOptions& options) {
  try {
    return Play(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "overhill: %s\n", e.what());
    return 2;
  }
}

}  // namespace overhill
