#pragma once
// Draws the phone's toasts (DeviceToast) in the window: the newest at the bottom slot, older
// ones above it, each slot a rounded panel with its label.
#include <vector>

#include "platform/engine/Engine.h"

namespace overhill {

class ToastOverlay : public Behaviour {
  OVERHILL_COMPONENT(ToastOverlay)
 public:
  // Bottom first; each holds a Text among its children.
  std::vector<Ref<GameObject>> Slots;

  void Visit(Fields& f) override { f("Slots", Slots); }
  void Start() override { Update(); }
  void Update() override;
};

}  // namespace overhill
