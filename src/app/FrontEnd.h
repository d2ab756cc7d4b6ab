#pragma once
// The seams between the program and the front ends: the window loop, screenshots, and how a
// script's actions reach the widgets and the simulated services.
#include <functional>
#include <optional>
#include <string>

#include "app/ScriptRunner.h"

namespace overhill {

// The game in a window until it closes or quits; returns the exit code.
int RunWindowed(std::optional<double> untilSeconds, std::function<void()> beforeFrame,
                std::function<void()> afterFrame = {});
// The current frame as a PNG, drawn off screen.
bool SaveScreenshotFile(const std::string& path);
ScriptTargets MakeScriptTargets();

}  // namespace overhill
