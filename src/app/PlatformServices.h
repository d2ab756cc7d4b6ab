#pragma once
// Starts and stops the platform back ends that hold devices or files: the store, the audio
// output, the HTTP transfers. One place, so the program and the tests agree.
#include <string>

namespace overhill {

// With memoryProfile the store is a fresh one in memory and profileDir is not used.
void StartPlatformServices(const std::string& profileDir, bool headless,
                           bool memoryProfile = false);
void StopPlatformServices();

}  // namespace overhill
