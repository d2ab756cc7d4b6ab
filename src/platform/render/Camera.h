#pragma once
// A perspective camera. It stands where its object's Transform puts it and looks along the
// object's forward (+z), with the object's up as its up: a camera at z = -150 with no rotation
// looks straight at the z = 0 plane the game lives on, x to the right and y up.
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace overhill {

class Camera : public Component {
  OVERHILL_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Cameras draw in increasing depth; the lowest one clears the screen.
  float depth = 0;
  // Fills the screen when the scene has no sky material.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  void Visit(Fields& f) override;

  // Turns the camera's object so that it looks at point with up as its up direction.
  void LookAt(const Vector3& point, const Vector3& up = Vector3(0, 1, 0));

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  // The enabled cameras on active objects, lowest depth first (scene order breaks ties).
  static std::vector<Camera*> AllInDrawOrder();
  // Listed while enabled on an active object, so a frame need not search every object.
  ~Camera() override { std::erase(live_, this); }
  void OnEnable() override { live_.push_back(this); }
  void OnDisable() override { std::erase(live_, this); }
  static void ResetStatics() { live_.clear(); }
  // The first of those, or none.
  static Camera* main();

 private:
  static inline std::vector<Camera*> live_;
};

// Turns a transform to look at a point (forward towards it, up as near to up as it can be).
void LookAt(class Transform& transform, const Vector3& point,
            const Vector3& up = Vector3(0, 1, 0));

}  // namespace overhill
