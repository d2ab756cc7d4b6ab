#pragma once
// `overhill play --scene MainGame --level N --vehicle V`: sets the choices that the menu would
// have made, so a level can be played straight away.
#include <optional>
#include <string>

namespace overhill {

void ApplyDeveloperEntry(const std::string& scene, std::optional<int> level,
                         std::optional<int> vehicle);

}  // namespace overhill
