#include <cstdio>
#include <exception>
#include <memory>

#include "app/Commands.h"
#include "app/DeveloperEntry.h"
#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptRunner.h"
#include "platform/engine/Engine.h"

namespace overhill {
namespace {

// Screenshots asked for with --screenshot-at, taken before the first frame past their time.
class TimedScreenshots {
 public:
  explicit TimedScreenshots(std::vector<std::pair<double, std::string>> shots)
      : shots_(std::move(shots)) {}
  void BeforeFrame() {
    for (auto& [at, file] : shots_) {
      if (file.empty() || Time::unscaledTime + 1e-9 < at) continue;
      if (!SaveScreenshotFile(file)) Log::Warningf("screenshot {} could not be written", file);
      file.clear();
    }
  }

 private:
  std::vector<std::pair<double, std::string>> shots_;
};

int Play(const PlayOptions& options) {
  ProcessScope scope;
  SetUpProcess(options.common, options.headless);
  ApplyDeveloperEntry(options.scene, options.level, options.vehicle);
  LoadFirstScene(options.scene);

  // The frame step owns what it uses: in the browser the page's loop outlives this function.
  std::shared_ptr<ScriptRunner> runner;
  if (!options.scriptFile.empty())
    runner = std::make_shared<ScriptRunner>(Script::Load(options.scriptFile), MakeScriptTargets());
  auto shots = std::make_shared<TimedScreenshots>(options.screenshots);
  auto beforeFrame = [runner, shots] {
    if (runner) runner->BeforeFrame();
    shots->BeforeFrame();
  };

  int code = 0;
  if (options.headless) {
    code = RunHeadless({options.fast, options.common.untilSeconds, beforeFrame});
  } else {
    code = RunWindowed(options.common.untilSeconds, beforeFrame);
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
