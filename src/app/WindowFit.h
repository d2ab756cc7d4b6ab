#pragma once
// The size a window opens at on a screen smaller than the size asked for: a 1280 x 720 window
// centred on a 1024 x 768 screen hung off both sides, with the lean buttons, the pause button
// and the coins label out of sight, and no edge to drag it by.
namespace overhill {

struct WindowSize {
  int width;
  int height;
};

// The asked size when it fits the area (the screen less its panels); otherwise the largest of
// its proportions that leaves a tenth of the area for the window's frame and a margin.
WindowSize FitWindowToArea(WindowSize asked, WindowSize area);

}  // namespace overhill
