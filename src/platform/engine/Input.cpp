/*
 * Keeps held state and press or release edges for the keys and the pointer in one shared state.
 * The front end feeds it before the frame runs, and game code then queries it from fixed steps and
 * from Update. Each edge is stored twice, once per kind of reader, and EndFixedStep and EndFrame
 * each clear only their own copy.
 */
#include "Input.h"

#include "Time.h"

namespace overhill {
namespace {

constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct Edge {
  bool held = false;
  bool downForFixed = false, downForUpdate = false;
  bool upForFixed = false, upForUpdate = false;
  void Press() {
    // A repeated press of a held key is ignored, so key repeat raises no new down edge.
    if (held) return;
    held = true;
    downForFixed = downForUpdate = true;
  }
  // The down flags stay set, so a tap pressed and released between two frames still reports both
  // down and up, though held is already false.
  void Release() {
    if (!held) return;
    held = false;
    upForFixed = upForUpdate = true;
  }
  // The same query reads a different flag inside a fixed step, so neither reader uses up the
  // other's edge.
  bool Down() const { return Time::inFixedTimeStep ? downForFixed : downForUpdate; }
  bool Up() const { return Time::inFixedTimeStep ? upForFixed : upForUpdate; }
};

struct InputState {
  std::array<Edge, kKeys> keys;
  Edge pointer;
  Vector2 pointerPos{0, 0};
};

InputState& S() {
  static InputState s;
  return s;
}

Edge& KeyEdge(KeyCode k) { return S().keys[static_cast<int>(k)]; }

}  // namespace

bool Input::GetKey(KeyCode k) { return KeyEdge(k).held; }
bool Input::GetKeyDown(KeyCode k) { return KeyEdge(k).Down(); }
bool Input::GetKeyUp(KeyCode k) { return KeyEdge(k).Up(); }

float Input::GetAxisRaw(std::string_view axis) {
  auto pair = [](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    const bool neg = GetKey(neg1) || GetKey(neg2);
    const bool pos = GetKey(pos1) || GetKey(pos2);
    // Opposite keys cancel: both held gives 1 - 1 = 0, and two keys of the same side still count
    // as 1.
    return static_cast<float>(pos) - static_cast<float>(neg);
  };
  // The arrows only: A is the vehicle's second flip, and a lean on the same key would tip the
  // car each time it flips.
  if (axis == "Horizontal")
    return pair(KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::RightArrow);
  if (axis == "Vertical") return pair(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  return 0;
}

bool Input::GetMouseButton(int b) { return b == 0 && S().pointer.held; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().pointer.Down(); }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().pointer.Up(); }
Vector2 Input::mousePosition() { return S().pointerPos; }

void Input::PressKey(KeyCode k) { KeyEdge(k).Press(); }
void Input::ReleaseKey(KeyCode k) { KeyEdge(k).Release(); }
void Input::SetPointer(bool held) { held ? S().pointer.Press() : S().pointer.Release(); }
void Input::SetPointerPosition(Vector2 p) { S().pointerPos = p; }

void Input::EndFixedStep() {
  // With several fixed steps in a frame only the first sees the edge; with none, the flag waits
  // for a later frame's step.
  for (auto& k : S().keys) k.downForFixed = k.upForFixed = false;
  S().pointer.downForFixed = S().pointer.upForFixed = false;
}

void Input::EndFrame() {
  for (auto& k : S().keys) k.downForUpdate = k.upForUpdate = false;
  S().pointer.downForUpdate = S().pointer.upForUpdate = false;
}

// Held keys are dropped without an up edge, as the whole state is replaced.
void Input::ResetStatics() { S() = InputState{}; }

KeyCode Input::KeyFromName(std::string_view n) {
  struct Named {
    std::string_view name;
    KeyCode key;
  };
  static constexpr Named names[] = {
      {"Space", KeyCode::Space},   {"A", KeyCode::A},           {"D", KeyCode::D},
      {"W", KeyCode::W},           {"S", KeyCode::S},           {"Up", KeyCode::UpArrow},
      {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow},
      {"Escape", KeyCode::Escape}, {"Return", KeyCode::Return}, {"F3", KeyCode::F3},
      {"F11", KeyCode::F11}};
  // The match is exact and case-sensitive; an unknown name gives None.
  for (auto& e : names)
    if (e.name == n) return e.key;
  return KeyCode::None;
}

}  // namespace overhill
