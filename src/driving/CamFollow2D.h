#pragma once
// The chase camera: stands in front of the scene plane, follows the player's vehicle looking a
// little ahead of it, flies in along z at the start, stops dead on a crash or when time is up,
// and drifts towards the plane when the level is finished.
#include "platform/engine/Engine.h"

namespace overhill {

class CamFollow2D : public Behaviour {
  OVERHILL_COMPONENT(CamFollow2D)
 public:
  static inline Ref<CamFollow2D> instance;
  static void ResetStatics() { instance.reset(); }

  static constexpr float kStartDistance = -150;  // offset z when the camera wakes
  static constexpr float kNearDistance = -12;    // offset z at the end of the fly-in
  static constexpr float kFlyInSpeed = 50;       // units of z per second

  Ref<GameObject> target;  // none: the camera does nothing
  Vector3 offset{0, 0, kStartDistance};
  Vector3 _targetPos{0, 0, 0};
  float xAngle = 1.5f;
  bool follow = true;
  Vector3 targetPosFlattened{0, 0, 0};

  void Visit(Fields& f) override;
  void Awake() override;
  void Update() override;
  void StopCam() { target.reset(); }

 private:
  void LookAt(const Vector3& point);
};

}  // namespace overhill
