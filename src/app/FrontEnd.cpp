#include "app/FrontEnd.h"

#include "platform/engine/Engine.h"

namespace overhill {

int RunWindowed(std::optional<double>, std::function<void()>) {
  Log::Error("this build has no window front end yet; use --headless");
  return 2;
}

bool SaveScreenshotFile(const std::string&) { return false; }

ScriptTargets MakeScriptTargets() { return {}; }

}  // namespace overhill
