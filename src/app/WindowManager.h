#pragma once
// Whether a window manager looks after the window: one that honours a full-screen request.
#include <SDL.h>

namespace overhill {

// False only where the window is sure to have none: an X server with no EWMH window manager
// running (a bare Xvfb, a kiosk), where a full-screen request is never answered. True elsewhere.
bool HasWindowManager(SDL_Window* window);

}  // namespace overhill
