/*
 * Steps particle effects: SimulateAll runs Simulate on each live system, which ages and moves the
 * particles it has, drops the expired ones, then calls Emit for those now due. New particles come
 * last, so they first move on the next step. Emit reads the transform only at birth.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace overhill {

void ParticleSystem::Visit(Fields& f) {
  WorldDrawable::Visit(f);
  f("rateOverTime", rateOverTime)("startLifetime", startLifetime)("startSpeed", startSpeed)(
      "startSize", startSize)("endSize", endSize)("startColor", startColor)("endColor", endColor)(
      "gravityModifier", gravityModifier)("drag", drag)("direction", direction)(
      "spreadAngle", spreadAngle)("maxParticles", maxParticles)("emitting", emitting)("sprite",
                                                                                       sprite);
  f.Method("Play", this, &ParticleSystem::Play);
  f.Method("Stop", this, &ParticleSystem::Stop);
}

void ParticleSystem::Emit() {
  std::uniform_real_distribution<float> unit(-1.f, 1.f);
  const float spread = spreadAngle * math::Deg2Rad * unit(random_);
  const float base = std::atan2(direction.y, direction.x);
  const Vector3 local(std::cos(base + spread), std::sin(base + spread), 0);
  const float speed = startSpeed * (0.75f + 0.25f * unit(random_));
  Particle p;
  p.position = transform().position();
  p.velocity = transform().rotation() * local * speed;
  // Between 0.6 and 1 times startLifetime; the floor keeps Simulate's age / lifetime from dividing
  // by zero.
  p.lifetime = std::max(startLifetime * (0.8f + 0.2f * unit(random_)), 0.01f);
  p.size = startSize;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vector3 gravity(0, -9.81f * gravityModifier, 0);
  // Without the floor, a long step (drag 2, dt 0.6) would give -0.2 and reverse the particle.
  const float keep = std::max(0.f, 1.f - drag * dt);
  std::size_t alive = 0;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.size = math::Lerp(startSize, endSize, p.age / p.lifetime);
    // Survivors slide down over expired ones in place, keeping their order; alive never passes the
    // particle being read.
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  if (!emitting || rateOverTime <= 0) {
    emitDebt_ = 0;
    return;
  }
  // Carries fractions between steps: at 10 a second and dt 0.016 the debt grows by 0.16, so the
  // seventh step emits one and keeps 0.12.
  emitDebt_ += rateOverTime * dt;
  while (emitDebt_ >= 1) {
    emitDebt_ -= 1;
    // The debt is spent even at the cap, so no burst follows when room appears.
    if (static_cast<int>(particles_.size()) >= maxParticles) continue;
    Emit();
  }
}

void ParticleSystem::SimulateAll(float dt) {
  // A snapshot: an effect may switch another off while the frame runs.
  const std::vector<ParticleSystem*> systems = live_;
  for (ParticleSystem* ps : systems) ps->Simulate(dt);
}

}  // namespace overhill
