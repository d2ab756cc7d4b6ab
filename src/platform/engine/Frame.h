#pragma once
// The frame pipeline, written once (Frame.cpp): input, fixed steps, Update, sequences and
// delayed calls, tweens, LateUpdate, drawing, end of frame. Platform libraries plug their
// steps in through the hooks; the engine itself knows nothing of physics or drawing.
#include <functional>
#include <vector>

namespace overhill {

struct FrameHooks {
  // After the behaviours' FixedUpdate of each fixed step: the physics step, the transform
  // sync and the trigger events.
  std::vector<std::function<void(float step)>> physicsStep;
  // After Update, sequences and delayed calls: tweens and other animation.
  std::vector<std::function<void(float scaledDt, float unscaledDt)>> animate;
  // After LateUpdate.
  std::vector<std::function<void()>> draw;
  // Around every drawing of the world, a frame's or a screenshot's (Frame::DrawnPlacement):
  // objects are put where they are drawn at the frame's time, then back where they stand.
  std::vector<std::function<void()>> placeForDrawing;
  std::vector<std::function<void()>> restoreAfterDrawing;
};

class Frame {
 public:
  static FrameHooks& Hooks();
  // One frame that took unscaledDt real seconds.
  static void Run(float unscaledDt);
  // Everything back to the process's start: objects, then every registered static (Statics).
  static void ResetWorld();
  // Fixed steps done in the last frame (tests).
  static int lastFixedSteps();
  // How far the frame's time has gone past the last fixed step, as a share of a step (0 to
  // 1): drawing puts moving bodies that far between their last two steps.
  static float interpolation();

  // For the life of this object the world stands where it is drawn.
  class DrawnPlacement {
   public:
    DrawnPlacement();
    ~DrawnPlacement();
    DrawnPlacement(const DrawnPlacement&) = delete;
    DrawnPlacement& operator=(const DrawnPlacement&) = delete;
  };

 private:
  static void FixedStep(class World& world, FrameHooks& hooks);
  template <typename Step>
  static void ForEachRunning(class World& world, int phase, Step step);
};

}  // namespace overhill
