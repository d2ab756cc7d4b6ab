#pragma once
// The input state of the frame: keys and the primary pointer, fed by the front end (window
// events or script actions). A press is seen as "went down" once by the next fixed step and
// once by the frame's Update, so no press is lost on a frame without a fixed step.
#include <array>
#include <string_view>

#include "Math.h"

namespace overhill {

enum class KeyCode {
  None, Space, A, D, W, S, UpArrow, DownArrow, LeftArrow, RightArrow, Escape, Return,
  F3, F11, Count
};

class Input {
 public:
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  // "Horizontal" (the Left and Right arrows) or "Vertical" (Down/S and Up/W): -1, 0 or 1.
  static float GetAxisRaw(std::string_view axis);
  static float GetAxis(std::string_view axis) { return GetAxisRaw(axis); }
  // Button 0 is the primary pointer: the left mouse button, a touch, or a script's down.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();  // screen pixels, y up from the bottom
  static int touchCount() { return GetMouseButton(0) ? 1 : 0; }

  // ---- front-end side ----
  static void PressKey(KeyCode k);
  static void ReleaseKey(KeyCode k);
  static void SetPointer(bool held);
  static void SetPointerPosition(Vector2 pixels);
  // Called by the frame pipeline after each fixed step and after the frame's LateUpdate.
  static void EndFixedStep();
  static void EndFrame();
  static void ResetStatics();

  static KeyCode KeyFromName(std::string_view name);
};

}  // namespace overhill
