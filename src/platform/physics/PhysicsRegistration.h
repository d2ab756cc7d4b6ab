#pragma once
namespace overhill {
// Registers the physics components, their statics, and the physics step and reset with the
// frame pipeline. Safe to call more than once.
void RegisterPhysicsComponents();
}  // namespace overhill
