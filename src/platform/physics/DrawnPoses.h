#pragma once
// Puts the moving bodies where they are drawn for the length of a drawing, and back after:
// 50 Hz physics drawn at 60 Hz would otherwise show a step twice every sixth frame. Each body
// is drawn between its poses after the last two fixed steps, as far as the frame's time has
// gone past the last step. Nothing counts as a move: versions stay as they were.
#include <vector>

#include "PhysicsWorld.h"

namespace overhill {

class PhysicsWorld::DrawnPoses {
 public:
  explicit DrawnPoses(PhysicsWorld& world) : world_(world) {}

  void Place();
  void Restore();

 private:
  struct Saved {
    Transform* transform;
    Vector3 localPosition;
    Vector3 localEuler;
  };

  PhysicsWorld& world_;
  std::vector<Rigidbody2D*> order_;  // parents before children
  std::vector<Saved> saved_;
};

}  // namespace overhill
