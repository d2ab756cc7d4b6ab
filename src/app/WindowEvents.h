#pragma once
// Turns the window's SDL events into the game's input: keys into the Input state, the left
// mouse button into the primary pointer, every finger into a pointer of its own for the
// widgets (the vehicle sees the screen as held while the mouse or any finger is down), focus
// loss and minimising into pause notices (as a phone sends when the game goes to the
// background), F11 into full screen and F3 into the frame-time overlay.
#include <SDL.h>

#include <map>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace overhill {

class WindowEvents {
 public:
  // windowSize: the window's size in the units of its mouse events.
  void Apply(const SDL_Event& event, const Vector2& windowSize);

  bool quit() const { return quit_; }
  bool overlayShown() const { return overlay_; }
  bool paused() const { return paused_; }

  // The game's key for an SDL key, or KeyCode::None.
  static KeyCode KeyFor(SDL_Keycode key);

 private:
  void Pointer(bool down, const Vector2& windowPixelsYDown, const Vector2& windowSize);
  void PointerMoved(const Vector2& windowPixelsYDown, const Vector2& windowSize);
  void Finger(Uint32 type, const SDL_TouchFingerEvent& finger, const Vector2& windowSize);
  void UpdateHeld();
  void SetPaused(bool paused);
  void ReleaseEverything();

  bool quit_ = false;
  bool overlay_ = false;
  bool paused_ = false;
  bool pointerHeld_ = false;
  Vector2 pointerCanvas_{0, 0};
  // The fingers on the screen, by SDL's finger id, where each was last seen (canvas units).
  std::map<SDL_FingerID, Vector2> fingers_;
};

}  // namespace overhill
