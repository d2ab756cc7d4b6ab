#include "app/WindowManager.h"

#include <SDL_syswm.h>

namespace overhill {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The window an EWMH window manager names in the root's _NET_SUPPORTING_WM_CHECK; None when
// the property is missing.
Window SupportingWindow(Display* display, Window of, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && items == 1 && data)
    named = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return named;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace
#endif

bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  // A manager that quit leaves the root's property naming a window that is gone: asking that
  // window is an X error, which must not end the game.
  XSync(display, False);
  auto* previous = XSetErrorHandler(IgnoreError);
  const Window named = SupportingWindow(display, DefaultRootWindow(display), check);
  const bool running = named != None && SupportingWindow(display, named, check) == named;
  XSync(display, False);
  XSetErrorHandler(previous);
  return running;
#else
  (void)window;
  return true;
#endif
}

}  // namespace overhill
