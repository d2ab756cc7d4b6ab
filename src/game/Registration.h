#pragma once
// One registration function per folder; Game.cpp calls them all.
namespace overhill {
void RegisterPlatformComponents();  // platform components (bodies, colliders, widgets ...)
void RegisterDemoComponents();      // the demo scene's components
}  // namespace overhill
