#pragma once
// One registration function per folder; Game.cpp calls them all. Each registers its component
// types with ComponentRegistry and its classes' ResetStatics with Statics.
namespace overhill {
void RegisterPlatformComponents();  // platform components (bodies, colliders, widgets ...)
void RegisterDemoComponents();      // the demo scene's components
void RegisterDrivingComponents();   // src/driving
void RegisterLevelComponents();     // src/level
void RegisterUiComponents();        // src/ui
void RegisterProgressComponents();  // src/progress
void RegisterAudioComponents();     // src/audio
void RegisterKitComponents();       // src/kit
void RegisterServicesComponents();  // src/services
}  // namespace overhill
