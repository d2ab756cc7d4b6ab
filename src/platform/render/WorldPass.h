#pragma once
// Draws the world for each camera: the sky (or the camera's background colour), then every
// shape, sprite and particle system in sorting order, projected through the camera and
// tinted by the fog with distance.
#include <SDL.h>

#include <glm/mat4x4.hpp>

#include "platform/engine/Math.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Viewport.h"

namespace overhill {

class Camera;
class ShapeRenderer;
class SpriteRenderer;
class ParticleSystem;

class WorldPass {
 public:
  WorldPass(GeometryBatch& batch, TextureCache& textures) : batch_(batch), textures_(textures) {}

  void Draw(const Viewport& viewport);

 private:
  struct Projection {
    glm::mat4 viewProjection{1};
    Vector3 eye{0, 0, 0};
    float farPlane = 1000;
    Viewport viewport;
    // false when the point lies behind the camera.
    bool ToScreen(const glm::mat4& model, const Vector3& local, SDL_FPoint& out) const;
  };

  void DrawBackground(const Camera* camera, bool first);
  void DrawShape(ShapeRenderer& shape);
  void DrawGround(const std::vector<Vector2>& surface,
                  const glm::mat4& model, const Color& fill);
  void DrawStroke(const std::vector<Vector2>& points, bool closed, float width,
                  const glm::mat4& model, const Color& colour);
  void DrawSprite(SpriteRenderer& sprite);
  void DrawParticles(ParticleSystem& particles);
  float DistanceTo(const Vector3& world) const { return glm::length(world - projection_.eye); }

  GeometryBatch& batch_;
  TextureCache& textures_;
  Projection projection_;
};

}  // namespace overhill
