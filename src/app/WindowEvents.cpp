#include "app/WindowEvents.h"

#include "platform/engine/Application.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/PointerRouter.h"

namespace overhill {

KeyCode WindowEvents::KeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_w: return KeyCode::W;
    case SDLK_s: return KeyCode::S;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_ESCAPE: return KeyCode::Escape;  // the device's back key
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F11: return KeyCode::F11;
    default: return KeyCode::None;
  }
}

void WindowEvents::PointerMoved(const Vector2& pixels, const Vector2& windowSize) {
  const Vector2 yUp(pixels.x, windowSize.y - pixels.y);
  Input::SetPointerPosition(yUp);
  pointerCanvas_ = Canvas::WindowToCanvas(yUp, windowSize);
  // A held pointer that moves may drag a scrolling strip.
  if (pointerHeld_) PointerRouter::PointerMove(pointerCanvas_);
}

void WindowEvents::Pointer(bool down, const Vector2& pixels, const Vector2& windowSize) {
  PointerMoved(pixels, windowSize);
  if (down == pointerHeld_) return;
  pointerHeld_ = down;
  UpdateHeld();
  // Straight to the widgets, so a press and release within one frame still clicks.
  if (down) PointerRouter::PointerDown(pointerCanvas_);
  else PointerRouter::PointerUp(pointerCanvas_);
}

void WindowEvents::UpdateHeld() { Input::SetPointer(pointerHeld_ || !fingers_.empty()); }

// Finger ids are the touch device's own; the widgets get them offset past the mouse's 0.
void WindowEvents::Finger(Uint32 type, const SDL_TouchFingerEvent& f, const Vector2& windowSize) {
  const Vector2 yUp(f.x * windowSize.x, windowSize.y - f.y * windowSize.y);
  const Vector2 canvas = Canvas::WindowToCanvas(yUp, windowSize);
  const long long id = static_cast<long long>(f.fingerId) + 1;
  const bool known = fingers_.count(f.fingerId) != 0;
  if (type == SDL_FINGERDOWN) {
    if (fingers_.empty() && !pointerHeld_) Input::SetPointerPosition(yUp);
    fingers_[f.fingerId] = canvas;
    UpdateHeld();
    PointerRouter::PointerDown(canvas, id);
  } else if (type == SDL_FINGERUP) {
    if (!known) return;
    fingers_.erase(f.fingerId);
    UpdateHeld();
    PointerRouter::PointerUp(canvas, id);
  } else if (known) {
    fingers_[f.fingerId] = canvas;
    PointerRouter::PointerMove(canvas, id);
  }
}

void WindowEvents::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Application::NotifyPause(paused);
}

// Key and button releases that happen while another window has the focus never arrive; a
// key left held would drive the car on its own when the player comes back.
void WindowEvents::ReleaseEverything() {
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
    Input::ReleaseKey(static_cast<KeyCode>(k));
  if (pointerHeld_) {
    pointerHeld_ = false;
    PointerRouter::PointerUp(pointerCanvas_);
  }
  for (const auto& [finger, at] : fingers_)
    PointerRouter::PointerUp(at, static_cast<long long>(finger) + 1);
  fingers_.clear();
  UpdateHeld();
}

void WindowEvents::Apply(const SDL_Event& e, const Vector2& windowSize) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        // A browser tab put behind another, or a phone's browser sent to the background, is
        // hidden without always losing the focus first: it pauses all the same.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          ReleaseEverything();
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: SetPaused(false); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const KeyCode key = KeyFor(e.key.keysym.sym);
      if (key == KeyCode::None) break;
      const bool down = e.type == SDL_KEYDOWN;
      down ? Input::PressKey(key) : Input::ReleaseKey(key);
      if (down && key == KeyCode::F3) overlay_ = !overlay_;
      if (down && key == KeyCode::F11) Application::SetFullScreen(!Application::isFullScreen());
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse copies would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Pointer(e.type == SDL_MOUSEBUTTONDOWN,
              Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
              windowSize);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      PointerMoved(Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                   windowSize);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      Finger(e.type, e.tfinger, windowSize);
      break;
    default:
      break;
  }
}

}  // namespace overhill
