#pragma once
// `overhill play --scene MainGame --level N --vehicle V`: sets the choices that the menu would
// have made, so a level can be played straight away.
#include <optional>
#include <stdexcept>
#include <string>

namespace overhill {

// A choice the game does not have; the message says which and what there is.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws UsageError when the scene is not in the build list, when a level or vehicle is given
// for a start outside the game scene, or when the level (from 1) or the vehicle (from 0) is not one the game scene holds. Runs before
// the process is set up: it reads the scene files only.
void CheckDeveloperEntry(const std::string& scene, std::optional<int> level,
                         std::optional<int> vehicle);

void ApplyDeveloperEntry(const std::string& scene, std::optional<int> level,
                         std::optional<int> vehicle);

}  // namespace overhill
