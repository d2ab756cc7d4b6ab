// The window's events as the game sees them: keys, the pointer on the widgets, focus and
// minimising as pause notices, F11 and F3.
#include <gtest/gtest.h>

#include <map>

#include "app/WindowEvents.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/PointerEvents.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

const Vector2 kWindow(1280, 720);

SDL_Event WindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

class WindowEventsTest : public ProbeWorld {
 protected:
  WindowEvents events;
};

TEST_F(WindowEventsTest, FocusLossMinimisingAndHidingPauseOnceAndShowingResumes) {
  GameObject::Create("P")->AddComponent<Probe>();
  Step(1);
  journal.clear();
  events.Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kWindow);
  events.Apply(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), kWindow);  // already paused
  events.Apply(WindowEvent(SDL_WINDOWEVENT_RESTORED), kWindow);
  events.Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), kWindow);  // already resumed
  // A browser tab hidden behind another keeps its focus as far as the page can tell.
  events.Apply(WindowEvent(SDL_WINDOWEVENT_HIDDEN), kWindow);
  events.Apply(WindowEvent(SDL_WINDOWEVENT_SHOWN), kWindow);
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Pause", "probe.Resume", "probe.Pause",
                                               "probe.Resume"}));
}

TEST_F(WindowEventsTest, KeysReachTheInputAndRepeatsAreIgnored) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  const Case cases[] = {{SDLK_SPACE, KeyCode::Space},      {SDLK_a, KeyCode::A},
                        {SDLK_d, KeyCode::D},              {SDLK_w, KeyCode::W},
                        {SDLK_s, KeyCode::S},              {SDLK_UP, KeyCode::UpArrow},
                        {SDLK_DOWN, KeyCode::DownArrow},   {SDLK_LEFT, KeyCode::LeftArrow},
                        {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_ESCAPE, KeyCode::Escape}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sdl));
    events.Apply(KeyEvent(c.sdl, true), kWindow);
    EXPECT_TRUE(Input::GetKey(c.key));
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    events.Apply(KeyEvent(c.sdl, false), kWindow);
    EXPECT_FALSE(Input::GetKey(c.key));
  }
  events.Apply(KeyEvent(SDLK_RIGHT, true), kWindow);
  events.Apply(KeyEvent(SDLK_w, true), kWindow);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
  Step(1);
  events.Apply(KeyEvent(SDLK_RIGHT, true, /*repeat=*/true), kWindow);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));  // a held key does not press again
}

TEST_F(WindowEventsTest, FocusLossReleasesHeldKeys) {
  events.Apply(KeyEvent(SDLK_RIGHT, true), kWindow);
  events.Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kWindow);
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
}

TEST_F(WindowEventsTest, F11TogglesFullScreenAndF3TheOverlay) {
  std::vector<bool> changes;
  Application::onFullScreenChanged = [&](bool on) { changes.push_back(on); };
  events.Apply(KeyEvent(SDLK_F11, true), kWindow);
  events.Apply(KeyEvent(SDLK_F11, false), kWindow);
  EXPECT_TRUE(Application::isFullScreen());
  events.Apply(KeyEvent(SDLK_F11, true), kWindow);
  EXPECT_FALSE(Application::isFullScreen());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(events.overlayShown());
  events.Apply(KeyEvent(SDLK_F3, true), kWindow);
  EXPECT_TRUE(events.overlayShown());
}

TEST_F(WindowEventsTest, LeftButtonIsThePrimaryPointerAndClicksTheWidgetUnderIt) {
  // A 400 x 200 button in the middle of a 1280 x 720 window (canvas scale 2/3).
  SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [600, 300]},
                                    {"type": "Image"}, {"type": "Button"}]}]}]})"),
                             "fixture", 0);
  int clicks = 0;
  GameObject::Find("Go")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Step(1);

  events.Apply(MouseButton(true, 640, 300), kWindow);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(640, 420));  // y up from the bottom
  events.Apply(MouseButton(false, 650, 310), kWindow);  // within one frame: still a click
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(clicks, 1);

  events.Apply(MouseButton(true, 100, 100), kWindow);  // off the button
  events.Apply(MouseButton(false, 100, 100), kWindow);
  EXPECT_EQ(clicks, 1);

  // The mouse copy of a touch is left out: the finger events press the pointer once.
  events.Apply(MouseButton(true, 640, 360, SDL_TOUCH_MOUSEID), kWindow);
  EXPECT_FALSE(Input::GetMouseButton(0));
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  events.Apply(finger, kWindow);
  finger.type = SDL_FINGERUP;
  events.Apply(finger, kWindow);
  EXPECT_EQ(clicks, 2);
}

SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Gas under one thumb and a lean under the other: each finger holds its own widget, and the
// screen stays held until the last finger leaves it.
TEST_F(WindowEventsTest, EveryFingerHoldsItsOwnWidget) {
  SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Lean", "position": [-600, 0, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
        {"type": "PointerEvents"}]},
      {"name": "Gas", "position": [600, 0, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
        {"type": "PointerEvents"}]}]}]})"),
                             "fixture", 0);
  std::map<std::string, bool> held;
  for (const char* name : {"Lean", "Gas"}) {
    auto* events = GameObject::Find(name)->GetComponent<PointerEvents>();
    events->onPointerDown.AddListener([&held, name] { held[name] = true; });
    events->onPointerUp.AddListener([&held, name] { held[name] = false; });
  }
  Step(1);
  const float lean = 0.5f - 600.f / 1920, gas = 0.5f + 600.f / 1920;  // window fractions
  events.Apply(FingerEvent(SDL_FINGERDOWN, 7, gas, 0.5f), kWindow);
  events.Apply(FingerEvent(SDL_FINGERDOWN, 9, lean, 0.5f), kWindow);
  EXPECT_TRUE(held["Gas"] && held["Lean"]);
  EXPECT_TRUE(Input::GetMouseButton(0));
  events.Apply(FingerEvent(SDL_FINGERMOTION, 9, lean + 0.01f, 0.5f), kWindow);
  events.Apply(FingerEvent(SDL_FINGERUP, 7, gas, 0.5f), kWindow);
  EXPECT_FALSE(held["Gas"]);
  EXPECT_TRUE(held["Lean"]);
  EXPECT_TRUE(Input::GetMouseButton(0));  // the lean finger is still down
  events.Apply(FingerEvent(SDL_FINGERUP, 9, lean, 0.5f), kWindow);
  EXPECT_FALSE(held["Lean"]);
  EXPECT_FALSE(Input::GetMouseButton(0));

  // The mouse is a pointer beside the fingers; a focus loss lets go of all of them.
  events.Apply(FingerEvent(SDL_FINGERDOWN, 3, lean, 0.5f), kWindow);
  events.Apply(MouseButton(true, 640 + 400, 360), kWindow);
  EXPECT_TRUE(held["Gas"] && held["Lean"]);
  events.Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kWindow);
  EXPECT_FALSE(held["Gas"] || held["Lean"]);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowEventsTest, ClosingTheWindowQuits) {
  EXPECT_FALSE(events.quit());
  events.Apply(WindowEvent(SDL_WINDOWEVENT_CLOSE), kWindow);
  EXPECT_TRUE(events.quit());
}

}  // namespace
}  // namespace overhill::test
