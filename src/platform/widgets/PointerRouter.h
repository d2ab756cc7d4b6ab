#pragma once
// Delivers the pointer to the UI. The widget under a point is found from the top: canvases by
// sortingOrder, then the hierarchy's drawing order (later drawn, on top). Hidden canvases,
// inactive objects and disabled graphics are passed over; so are buttons that are not
// interactable. The topmost raycast-target graphic under the point decides: the nearest
// handler (Button or PointerEvents) on its object or up its parents gets the pointer; a
// graphic with no handler blocks what lies beneath it.
//
// Down goes to that widget; up goes to the widget that took the down; a click is a down and an
// up on the same widget.
#include <map>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace overhill {

class PointerRouter {
 public:
  // The widget object (the one carrying the handler) under a point in canvas units, or none.
  static GameObject* HitTest(const Vector2& canvasPoint);

  // The pointer in canvas units.
  static void PointerDown(const Vector2& canvasPoint);
  static void PointerUp(const Vector2& canvasPoint);
  // Once a frame from the front end: raises down or up when the held state changed.
  static void Feed(bool held, const Vector2& canvasPoint);

  // Scripts: the active, interactable widget of that name drawn on top gets the event; false
  // when there is none. A down by name and an up by name on the same widget click it.
  static bool ClickByName(const std::string& name);
  static bool PointerDownByName(const std::string& name);
  static bool PointerUpByName(const std::string& name);
  // The widget ClickByName would pick, or none.
  static GameObject* FindByName(const std::string& name);

  // The widget holding the pointer's press, or none.
  static GameObject* pressed();
  static void ResetStatics();

 private:
  static void Down(GameObject* widget);
  static void Up(GameObject* widget, bool click);

  static inline Ref<GameObject> pressed_;
  static inline bool held_ = false;
  static inline std::map<std::string, Ref<GameObject>> pressedByName_;
};

}  // namespace overhill
