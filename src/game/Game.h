#pragma once
// The game as the program starts it: every component type registered, every class's
// statics known to the reset, and the build list of scenes.
namespace overhill {

// Registers every component type with the registry and every ResetStatics with Statics.
// Safe to call more than once.
void RegisterGame();

}  // namespace overhill
