#pragma once
// Registers the world-drawing components, their statics and the particle step.
namespace overhill {
void RegisterRenderComponents();
}  // namespace overhill
