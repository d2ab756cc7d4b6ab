#include "app/FrontEnd.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/PointerRouter.h"

namespace overhill {

int RunWindowed(std::optional<double>, std::function<void()>) {
  Log::Error("this build has no window front end yet; use --headless");
  return 2;
}

bool SaveScreenshotFile(const std::string&) { return false; }

ScriptTargets MakeScriptTargets() {
  ScriptTargets t;
  t.click = [](const std::string& name) { return PointerRouter::ClickByName(name); };
  t.pointerDown = [](const std::string& name) { return PointerRouter::PointerDownByName(name); };
  t.pointerUp = [](const std::string& name) { return PointerRouter::PointerUpByName(name); };
  t.service = [](const std::string& words) {
    Log::Warningf("script: no simulated service answers '{}' in this build", words);
    return true;
  };
  return t;
}

}  // namespace overhill
