// What the browser's page may tell or ask the running game: the phone's back button, the page
// covering the game, and for its tests where a button is and where the player's car is. Only
// the web build has these.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "app/Window.h"
#include "driving/VehicleController2D.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/RectTransform.h"

namespace {

std::string& Answer() {
  static std::string text;
  return text;
}

}  // namespace

extern "C" {

// The rectangle, in canvas units (1920 x 1080 centred on 0, y up), of the interactable widget
// of that name, as "minX minY maxX maxY", when a touch at its centre would reach it; empty when
// there is none or something else (a page over it) is on top.
EMSCRIPTEN_KEEPALIVE const char* overhill_widget_rect(const char* name) {
  Answer().clear();
  if (overhill::GameObject* go = overhill::PointerRouter::FindByName(name)) {
    const overhill::UiRect r = overhill::RectTransform::CanvasRectOf(go);
    overhill::GameObject* top = overhill::PointerRouter::HitTest(r.center());
    bool reached = false;
    for (overhill::Transform* t = top ? &top->transform() : nullptr; t && !reached; t = t->parent())
      reached = t->gameObject() == go;
    if (!reached) return Answer().c_str();
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", r.min.x, r.min.y, r.max.x, r.max.y);
    Answer() = text;
  }
  return Answer().c_str();
}

// The phone's back button (the page's step back in its history): the back key, pressed and
// let go, seen by the next frame as one press. A back key held on a keyboard is left alone.
EMSCRIPTEN_KEEPALIVE void overhill_back() {
  if (overhill::Input::GetKey(overhill::KeyCode::Escape)) return;
  overhill::Input::PressKey(overhill::KeyCode::Escape);
  overhill::Input::ReleaseKey(overhill::KeyCode::Escape);
}

// The page covers the game (a phone held upright is asked to turn) or uncovers it: a run
// pauses as it would when the window lost the focus.
EMSCRIPTEN_KEEPALIVE void overhill_page_covered(int covered) {
  overhill::Application::NotifyPause(covered != 0);
}

// The window's frame cost, smoothed, in milliseconds.
EMSCRIPTEN_KEEPALIVE double overhill_frame_ms() { return overhill::FrameWorkMilliseconds(); }

// A stored integer of the player's profile, as the game reads it.
EMSCRIPTEN_KEEPALIVE int overhill_pref_int(const char* key, int fallback) {
  return overhill::PlayerPrefs::GetInt(key, fallback);
}

// The player's car: "x y" in world metres, or empty when no run is on.
EMSCRIPTEN_KEEPALIVE const char* overhill_player_position() {
  Answer().clear();
  if (auto* car = overhill::VehicleController2D::player.get()) {
    const overhill::Vector3 p = car->transform().position();
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f", p.x, p.y);
    Answer() = text;
  }
  return Answer().c_str();
}
}
