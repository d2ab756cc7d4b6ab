/*
 * Passes the program's requests on to the window, the widgets and the simulated services, keeping
 * no state of its own. RunWindowed packs settings and callbacks into one WindowOptions and returns
 * when RunWindow does; MakeScriptTargets fills a set of functions through which a script acts.
 */
#include "app/FrontEnd.h"

#include "app/Window.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/ServiceVerbs.h"
#include "platform/widgets/PointerRouter.h"

namespace overhill {

int RunWindowed(std::optional<double> untilSeconds, std::function<void()> beforeFrame,
                std::function<void()> afterFrame) {
  WindowOptions w;
  w.width = static_cast<int>(Settings::GetInt("window.width", 1280));
  w.height = static_cast<int>(Settings::GetInt("window.height", 720));
  w.vsync = Settings::GetBool("window.vsync", true);
  w.renderer = Settings::GetString("window.renderer", "gpu");
  w.perFrame = std::move(beforeFrame);
  w.afterFrame = std::move(afterFrame);
  // No limit given becomes 0, so RunWindow cannot tell it from a limit of 0.
  w.untilSeconds = untilSeconds.value_or(0);
  return RunWindow(w);
}

bool SaveScreenshotFile(const std::string& path) { return SaveScreenshot(path); }

ScriptTargets MakeScriptTargets() {
  ScriptTargets t;
  t.click = [](const std::string& name) { return PointerRouter::ClickByName(name); };
  t.pointerDown = [](const std::string& name) { return PointerRouter::PointerDownByName(name); };
  t.pointerUp = [](const std::string& name) { return PointerRouter::PointerUpByName(name); };
  t.screenshot = [](const std::string& file) { return SaveScreenshotFile(file); };
  t.service = [](const std::string& words) {
    // Verbs come first: words that name one are never tried as a setting, even if running it
    // returns false.
    if (ServiceVerbs::Has(words)) return ServiceVerbs::Run(words);
    std::string why;
    if (ServiceSettings::Apply(words, &why)) return true;
    Log::Warningf("script: service {}: {}", words, why);
    return false;
  };
  return t;
}

}  // namespace overhill
