#pragma once
// The window's switch to or from full screen, spread over the frames after the one that asks
// so that none of them carries all of it. A window at a new size draws into buffers new to it:
// the GL's picture, which its drawing threads fault in page by page the first time they fill
// it, and on X11 the server's mapping of that picture, faulted in page by page the first time
// it is shown. At 1920 x 1080 each costs about as much as a whole frame (more on a busy
// machine), besides the labels made again at their new sizes; in the one frame that first drew
// at the new size that came to 14 to 40 ms. So the frame that asks draws as usual, then makes
// the labels at the size the window is going to have; the next frame draws nothing (the
// picture before stays up), resizes the window and clears it at its new size, waiting for
// that; the next draws nothing either and shows the cleared picture; the one after draws the
// first picture at the new size at the cost of any other. In the browser the page holds full
// screen (it asks the browser on the next touch), so there the switch is only passed on.
#include <optional>

#include <SDL.h>

namespace overhill {

class Renderer;

class FullScreenSwitch {
 public:
  // The window, its renderer and the drawer on it are not owned and must outlive this.
  // windowedWidth x windowedHeight: the window's size out of full screen.
  FullScreenSwitch(SDL_Window* window, SDL_Renderer* target, Renderer& drawer, int windowedWidth,
                   int windowedHeight, bool fullScreen);

  // The game asked for full screen on or off; the last ask before the window changes holds.
  void Ask(bool on) { asked_ = on; }
  // Whether this frame draws and presents its picture: the frames in the middle of a switch
  // do neither.
  bool drawsFrame() const { return step_ == Step::None; }
  // The switch's step due in this frame, once its game step has run (and its picture is
  // presented, if it drew one).
  void Advance();
  // As the window was last made.
  bool fullScreen() const { return fullScreen_; }

 private:
  enum class Step { None, Resize, Show };
  // The size of the window's picture once it is switched: the desktop's in full screen.
  SDL_Point SizeAfter(bool on) const;
  void Resize(bool on);

  SDL_Window* window_;
  SDL_Renderer* target_;
  Renderer& drawer_;
  int windowedWidth_, windowedHeight_;
  bool fullScreen_;
  std::optional<bool> asked_;
  Step step_ = Step::None;
};

}  // namespace overhill
