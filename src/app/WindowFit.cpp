/*
 * Shrinks a window size that overflows its area, keeping its proportions, and returns other sizes
 * unchanged.
 */
#include "app/WindowFit.h"

#include <algorithm>

namespace overhill {

WindowSize FitWindowToArea(WindowSize asked, WindowSize area) {
  if (asked.width <= 0 || asked.height <= 0 || area.width <= 0 || area.height <= 0) return asked;
  if (asked.width <= area.width && asked.height <= area.height) return asked;
  // 1280 x 720 in 1024 x 768: 0.9 * min(0.8, 1.07) = 0.72, giving 921 x 518.
  const double scale = 0.9 * std::min(static_cast<double>(area.width) / asked.width,
                                      static_cast<double>(area.height) / asked.height);
  return {static_cast<int>(asked.width * scale), static_cast<int>(asked.height * scale)};
}

}  // namespace overhill
