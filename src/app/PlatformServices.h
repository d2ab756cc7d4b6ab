#pragma once
// Starts and stops the platform back ends that hold devices or files: the store, the audio
// output, the HTTP transfers. One place, so the program and the tests agree.
#include <string>

namespace overhill {

void StartPlatformServices(const std::string& profileDir, bool headless);
void StopPlatformServices();

}  // namespace overhill
