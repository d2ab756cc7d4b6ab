#pragma once
// A strip the pointer drags sideways: its object's rectangle is the window onto the content,
// and a drag moves the content's local x with the pointer. The content goes no further than
// its children reach: the first child's left edge stops at the window's left edge and the
// last child's right edge at its right edge, so every child can be brought into view and no
// empty space beyond them. A drag never snaps the content back from where code put it.
//
// The pointer router drives it: a press that moves more than dragThreshold sideways becomes
// a drag, and the button it began on is let go without a click.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace overhill {

class GameObject;

class ScrollRect : public Component {
  OVERHILL_COMPONENT(ScrollRect)
 public:
  // The object that moves; usually a child holding the items.
  Ref<GameObject> content;
  // Sideways travel, in canvas units, that turns a press into a drag.
  float dragThreshold = 12;
  // Canvas units left between the first or last child and the window's edge at either end, so
  // the end of a strip reads as its end rather than as items cut off by the screen.
  float edgeMargin = 0;

  void Visit(Fields& f) override {
    f("content", content)("dragThreshold", dragThreshold)("edgeMargin", edgeMargin);
  }

  // Canvas units. BeginDrag takes the point the press went down at, so the content follows
  // the pointer from there without a jump.
  void BeginDrag(const Vector2& pressPoint);
  void Drag(const Vector2& point);
  void EndDrag();
  bool dragging() const { return dragging_; }

 private:
  bool dragging_ = false;
  float pressX_ = 0;
  float startX_ = 0;         // the content's local x when the drag began
  float minShift_ = 0;       // allowed pointer travel, canvas units
  float maxShift_ = 0;
  float unitsPerCanvas_ = 1;  // content-parent local units per canvas unit
};

}  // namespace overhill
