#pragma once
#include <string>

namespace overhill {

// Where the player's profile lives when no --profile is given: $XDG_DATA_HOME/overhill, or
// ~/.local/share/overhill when XDG_DATA_HOME is unset or not absolute.
std::string DefaultProfileDir();

}  // namespace overhill
