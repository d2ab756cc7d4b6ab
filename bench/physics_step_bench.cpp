// One fixed step of our engine on a world shaped like a challenge level (a 2,000-vertex terrain
// chain, two vehicles of a body and two wheels on motor-driven wheel joints, 20 kinematic
// obstacles swinging on MovePosition, 10 ray casts a step) against the same world built straight
// in Box2D and stepped by hand: what the components, the transform sync and the queries cost on
// top of Box2D itself. Both run the same number of steps of the same motion.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "../tests/physics/ChallengeWorld.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"

namespace {

using namespace overhill;
using challenge::Layout;

constexpr int kSteps = 3000;  // one minute of play, the same for both worlds

// ---- the bare Box2D world ----

struct BareWorld {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> obstacles;
  double time = 0;

  BareWorld() {
    // Terrain: reversed, as the engine hands chains to Box2D, so it holds from above.
    std::vector<b2Vec2> pts;
    for (Vector2 p : Layout::Terrain()) pts.emplace_back(p.x, p.y);
    std::reverse(pts.begin(), pts.end());
    const std::size_t n = pts.size();
    b2ChainShape chain;
    chain.CreateChain(pts.data(), static_cast<int32>(n), pts[0] + (pts[0] - pts[1]),
                      pts[n - 1] + (pts[n - 1] - pts[n - 2]));
    b2BodyDef groundDef;
    world.CreateBody(&groundDef)->CreateFixture(&chain, 0);

    for (Vector2 at : Layout::Vehicles()) AddVehicle(at);
    for (int i = 0; i < Layout::kObstacles; ++i) {
      const Vector2 p = Layout::ObstacleAt(i, 0);
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.position.Set(p.x, p.y);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(Layout::kObstacleSize / 2, Layout::kObstacleSize / 2);
      body->CreateFixture(&box, 1);
      obstacles.push_back(body);
    }
  }

  static void SetMass(b2Body* body, float mass) {
    b2MassData md;
    body->GetMassData(&md);
    md.I *= mass / md.mass;
    md.mass = mass;
    body->SetMassData(&md);
  }

  void AddVehicle(Vector2 at) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(Layout::kBodyWidth / 2, Layout::kBodyHeight / 2);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.friction = 0.4f;
    body->CreateFixture(&fd);
    SetMass(body, Layout::kBodyMass);
    for (float dx : {-Layout::kWheelOffsetX, Layout::kWheelOffsetX}) {
      b2BodyDef wd;
      wd.type = b2_dynamicBody;
      wd.position.Set(at.x + dx, at.y - 0.5f);
      wd.angularDamping = 0.05f;
      b2Body* wheel = world.CreateBody(&wd);
      b2CircleShape circle;
      circle.m_radius = Layout::kWheelRadius;
      b2FixtureDef cf;
      cf.shape = &circle;
      cf.density = 1;
      cf.friction = 1;
      wheel->CreateFixture(&cf);
      SetMass(wheel, Layout::kWheelMass);
      b2WheelJointDef jd;
      jd.bodyA = body;
      jd.bodyB = wheel;
      jd.localAnchorA.Set(dx, -0.5f);
      jd.localAxisA.Set(0, 1);
      const float omega = 2 * b2_pi * 4;
      jd.stiffness = Layout::kBodyMass * omega * omega;
      jd.damping = 2 * Layout::kBodyMass * 0.7f * omega;
      jd.enableMotor = true;
      jd.motorSpeed = Layout::kMotorSpeedDeg * b2_pi / 180;
      jd.maxMotorTorque = Layout::kMotorTorque;
      world.CreateJoint(&jd);
    }
  }

  struct Nearest : b2RayCastCallback {
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
      if (f->IsSensor()) return -1;
      hit = true;
      return fraction;
    }
  };

  long long Step() {
    const float dt = Time::fixedDeltaTime;
    for (int i = 0; i < Layout::kObstacles; ++i) {
      const Vector2 to = Layout::ObstacleAt(i, time + dt);
      b2Body* b = obstacles[i];
      b->SetLinearVelocity((1 / dt) * (b2Vec2(to.x, to.y) - b->GetPosition()));
      b->SetAwake(true);
    }
    long long hits = 0;
    for (int i = 0; i < Layout::kRays; ++i) {
      const Vector2 o = Layout::RayOrigin(i);
      Nearest cb;
      world.RayCast(&cb, b2Vec2(o.x, o.y), b2Vec2(o.x, o.y - 20));
      hits += cb.hit;
    }
    world.Step(dt, 8, 3);
    time += dt;
    for (int i = 0; i < Layout::kObstacles; ++i) {
      const Vector2 to = Layout::ObstacleAt(i, time);
      obstacles[i]->SetLinearVelocity(b2Vec2_zero);
      obstacles[i]->SetTransform(b2Vec2(to.x, to.y), 0);
    }
    return hits;
  }
};

// Kept out of line so a callgrind run can count these loops alone
// (--toggle-collect='*StepBareLoop*', '*FixedStepLoop*' or '*StepEngineLoop*').
__attribute__((noinline)) long long StepBareLoop(BareWorld& w, benchmark::State& state) {
  long long hits = 0;
  for (auto _ : state) hits += w.Step();
  return hits;
}

__attribute__((noinline)) void StepEngineLoop(benchmark::State& state) {
  for (auto _ : state) Frame::Run(Time::fixedDeltaTime);
}

// The fixed-step part of a frame alone, as the pipeline runs it: the behaviours' FixedUpdate,
// then the physics hook. Leaves out what the rest of the frame does (Update, animation hooks).
__attribute__((noinline)) void FixedStepLoop(benchmark::State& state) {
  World& world = World::Get();
  for (auto _ : state) {
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    world.RunPendingStarts();
    for (Behaviour* b : world.SortedBehaviours())
      if (b->started() && b->isActiveAndEnabled()) b->FixedUpdate();
    for (auto& step : Frame::Hooks().physicsStep) step(Time::fixedDeltaTime);
    Time::fixedTime += Time::fixedDeltaTime;
    Time::inFixedTimeStep = false;
  }
}

void BM_BareBox2DStep(benchmark::State& state) {
  BareWorld w;
  benchmark::DoNotOptimize(StepBareLoop(w, state));
}
BENCHMARK(BM_BareBox2DStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void LoadChallenge() {
  RegisterGame();
  Log::SetStderr(false);
  Frame::ResetWorld();
  challenge::RegisterTypes();
  SceneLoader::LoadSceneJson(challenge::SceneJson(), "challenge", 1);
  World::Get().RunPendingStarts();
}

// A whole frame of 0.02 s: one fixed step and everything else a frame does.
void BM_EngineFrame(benchmark::State& state) {
  LoadChallenge();
  StepEngineLoop(state);
  benchmark::DoNotOptimize(challenge::RayProbe::hits);
  Frame::ResetWorld();
}
BENCHMARK(BM_EngineFrame)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_EngineFixedStep(benchmark::State& state) {
  LoadChallenge();
  FixedStepLoop(state);
  benchmark::DoNotOptimize(challenge::RayProbe::hits);
  Frame::ResetWorld();
}
BENCHMARK(BM_EngineFixedStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return overhill::bench::RunWithFigures(argc, argv, [](const overhill::bench::Figures& f) {
    const double bare = f.Time("BM_BareBox2DStep"), step = f.Time("BM_EngineFixedStep"),
                 frame = f.Time("BM_EngineFrame");
    if (bare <= 0) return;
    if (step > 0)
      std::printf("engine fixed step / bare Box2D step = %.3f (goal at most 1.15)\n", step / bare);
    if (frame > 0)
      std::printf("engine frame with one fixed step / bare Box2D step = %.3f\n", frame / bare);
  });
}
