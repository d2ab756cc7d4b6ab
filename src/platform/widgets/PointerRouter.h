#pragma once
// Delivers the pointer to the UI. The widget under a point is found from the top: canvases by
// sortingOrder, then the hierarchy's drawing order (later drawn, on top). Hidden canvases,
// inactive objects and disabled graphics are passed over; so are buttons that are not
// interactable and everything under a CanvasGroup that is not. The topmost raycast-target graphic under the point decides: the nearest
// handler (Button or PointerEvents) on its object or up its parents gets the pointer; a
// graphic with no handler blocks what lies beneath it.
//
// Down goes to that widget; up goes to the widget that took the down; a click is a down and an
// up on the same widget. A button is drawn pressed while the pointer that holds it is over it. A ScrollRect counts as a handler too (a press between its items
// drags it); a press on or inside one that moves sideways past its threshold becomes a drag
// of it, and the widget pressed is let go without a click.
//
// Every pointer is its own: the mouse (the primary pointer, id 0) and each finger on a touch
// screen, so one thumb can hold accelerate while the other holds a lean.
//
// A press on the spot of the last click, within kDoubleTapSeconds of real time, is the second
// tap of a double tap, whichever pointer makes it (a touch screen gives a finger's next touch an
// id of its own): when the clicked widget is no longer what lies there (a close or cancel has
// hidden its panel, at once or a frame later) the press is dropped rather than pressing
// whatever was uncovered.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/ScrollRect.h"

namespace overhill {

class PointerRouter {
 public:
  // The widget object (the one carrying the handler) under a point in canvas units, or none.
  static GameObject* HitTest(const Vector2& canvasPoint);

  static constexpr long long kPrimary = 0;
  static constexpr double kDoubleTapSeconds = 0.35;
  static constexpr float kDoubleTapReach = 80;  // canvas units from the first tap

  // A pointer in canvas units; id tells the mouse (kPrimary) from the fingers.
  static void PointerDown(const Vector2& canvasPoint, long long id = kPrimary);
  static void PointerUp(const Vector2& canvasPoint, long long id = kPrimary);
  // The held pointer moved (no effect while it is up).
  static void PointerMove(const Vector2& canvasPoint, long long id = kPrimary);
  // Once a frame from the front end: raises down or up when the held state changed, and a
  // move while it stays held.
  static void Feed(bool held, const Vector2& canvasPoint);

  // Scripts: the active, interactable widget of that name drawn on top gets the event; false
  // when there is none. A down by name and an up by name on the same widget click it.
  static bool ClickByName(const std::string& name);
  static bool PointerDownByName(const std::string& name);
  static bool PointerUpByName(const std::string& name);
  // The widget ClickByName would pick, or none.
  static GameObject* FindByName(const std::string& name);
  // Every widget a press at the centre of its rectangle would reach, on screen, topmost first:
  // what a player could press now, whatever the widgets are called.
  static std::vector<GameObject*> Pressable();

  // The widget holding the pointer's press, or none.
  static GameObject* pressed(long long id = kPrimary);
  static void ResetStatics();

 private:
  struct Press {
    Ref<GameObject> widget;
    // The strip the press may drag, where the press went down, and whether it drags now.
    Ref<ScrollRect> scroll;
    Vector2 point{0, 0};
    bool dragging = false;
  };
  // The spot of the last click that uncovered something, and until when a press there is taken
  // as the second tap of a double tap.
  static bool SecondTapOn(const Vector2& canvasPoint);
  static inline std::map<long long, Press> presses_;
  // The last click: its widget, spot and the end of its double-tap moment.
  static inline Ref<GameObject> clicked_;
  static inline Vector2 clickedAt_{0, 0};
  static inline double clickedUntil_ = -1;
  static inline bool held_ = false;
  static inline std::map<std::string, Ref<GameObject>> pressedByName_;
};

}  // namespace overhill
