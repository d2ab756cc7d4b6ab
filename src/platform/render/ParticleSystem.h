#pragma once
// Round particles (dust, fire, sparks) emitted from the object's position at rateOverTime a
// second, living in world space so they trail behind a moving emitter. Setting rateOverTime
// to 0 stops new ones; those alive fade out. Simulated in scaled time once a frame.
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/WorldDrawable.h"

namespace overhill {

class ParticleSystem : public WorldDrawable {
  OVERHILL_COMPONENT(ParticleSystem)
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.3f;
  };

  float rateOverTime = 10;  // particles a second
  float startLifetime = 1;  // seconds
  float startSpeed = 2;     // world units a second
  float startSize = 0.3f;   // world units across
  float endSize = 0.6f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float gravityModifier = 0;  // times world gravity (9.81 down)
  float drag = 0;             // fraction of speed lost a second
  Vector2 direction{0, 1};    // in the object's local plane
  float spreadAngle = 30;     // degrees either side of direction
  int maxParticles = 300;
  bool emitting = true;
  std::string sprite;  // empty: the built-in soft dot

  void Visit(Fields& f) override;

  void SetRateOverTime(float rate) { rateOverTime = std::max(rate, 0.f); }
  void Play() { emitting = true; }
  void Stop() { emitting = false; }
  void Clear() { particles_.clear(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Ages, moves and emits for dt scaled seconds.
  void Simulate(float dt);
  // Every running system on an active object (the frame's animation step).
  static void SimulateAll(float dt);
  static void ResetStatics() { live_.clear(); }
  // Every system enabled on an active object.
  static const std::vector<ParticleSystem*>& live() { return live_; }

  // Systems join the frame's simulation while enabled on an active object.
  void OnEnable() override { live_.push_back(this); }
  void OnDisable() override { std::erase(live_, this); }

 private:
  static inline std::vector<ParticleSystem*> live_;

  void Emit();

  std::vector<Particle> particles_;
  float emitDebt_ = 0;
  // Its own source: drawing effects must not shift the game's seeded random draws.
  std::minstd_rand random_{20240601u};
};

}  // namespace overhill
