#pragma once
// Sets up a process for the game: settings, log, random seed, the store, every component and
// the scene build list. Shared by the play command, level checks and tests.
#include <optional>
#include <string>

#include "app/PlayOptions.h"

namespace overhill {

// The assets folder: $OVERHILL_ASSETS, or the source tree's assets/ the build knows.
std::string AssetsDir();

// Throws std::runtime_error (SettingsError, SceneError ...) with a message for the player.
// firstScene, when given, names the scene LoadFirstScene will load (empty: build index 0): its
// file is read ahead on a thread while the store and the services open, and so is the menu's
// when it is the start-up scene, which opens the menu within its first frames.
void SetUpProcess(const CommonOptions& options, bool headless,
                  const std::optional<std::string>& firstScene = std::nullopt);

// Loads the first scene: a named one, or build index 0.
void LoadFirstScene(const std::string& sceneName);

// Frees the store, the audio device and every object. Safe to call more than once.
void TearDownProcess();

// Tears the process down when it leaves scope, however it leaves: a command that fails
// half-way (a bad script, a broken level) frees its objects before main returns, while the
// engine and the libraries they belong to are still whole.
class ProcessScope {
 public:
  ProcessScope() = default;
  ~ProcessScope() { TearDownProcess(); }
  ProcessScope(const ProcessScope&) = delete;
  ProcessScope& operator=(const ProcessScope&) = delete;
};

}  // namespace overhill
