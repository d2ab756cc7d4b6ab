#pragma once
// Draws the world for each camera: the sky (or the camera's background colour), then every
// shape, sprite and particle system in sorting order, projected through the camera and
// tinted by the fog with distance. The sky and the grounds leave out what opaque grounds
// drawn after them cover (GroundCover).
#include <vector>

#include <SDL.h>

#include <glm/mat4x4.hpp>

#include "platform/engine/Math.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/GroundCover.h"
#include "platform/render/SkyMaterial.h"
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

  // A ground's fill as it is drawn: slabs of whole pixels and a sliver along each slope.
  struct GroundFill {
    std::vector<SDL_Rect> slabs;
    std::vector<SDL_FPoint> slopes;  // four corners a sliver
  };
  struct Item;

  // Works out, nearest first, what of each opaque ground shows past the grounds drawn after it.
  void FillGrounds(std::vector<Item>& items);
  void DrawBackground(const Camera* camera, bool first);
  void DrawSmoothSky(const SkyMaterial& sky);
  void DrawShape(ShapeRenderer& shape, const GroundFill* ground);
  void ProjectGround(const std::vector<Vector2>& surface, const glm::mat4& model,
                     GroundFill& out) const;
  void DrawGround(const GroundFill& ground, const Color& fill);
  void DrawStroke(const std::vector<Vector2>& points, bool closed, float width,
                  const glm::mat4& model, const Color& colour);
  void DrawSprite(SpriteRenderer& sprite);
  void DrawParticles(ParticleSystem& particles);
  float DistanceTo(const Vector3& world) const { return glm::length(world - projection_.eye); }

  GeometryBatch& batch_;
  TextureCache& textures_;
  Projection projection_;
  GroundCover cover_;
  std::vector<GroundFill> grounds_;
};

}  // namespace overhill
