// The fixed step of a real level against bare Box2D, in the same run: level 12 (the heaviest
// challenge level: the longest course, the rival and every kind of moving obstacle) loaded in
// the game scene with the starter vehicle holding accelerate, stepped through the engine
// (Frame::Run of one fixed step); and the same world in bare Box2D, stepped by hand.
//
// The bare world is built and moved with plain Box2D calls: from the level's load on, every
// step of the engine's Box2D world is recorded as the moves the game and the engine made
// since the step before (bodies, fixtures and joints made and destroyed, bodies put, woken or
// pushed by velocities, forces and torques, motors and the layer matrix set: bench/bare), and
// the bare world, starting empty, makes the same moves before each of its steps. Both go
// through the same states: the bare run reports how far any body ended from where the engine
// left it (drift_m, 0 when they went exactly alike). What is compared is the engine's physics
// step (PhysicsWorld::Step: field and transform sync, the Box2D step, the write-back, trigger
// events) with the bare step (the moves and b2World::Step); the whole frame is reported beside
// them.
//
// By instructions: scripts/bench --callgrind runs this under callgrind twice, collecting
// inside '*EnginePhysicsStep*' and '*BareLevelStep*'.
//
// Beside it, one fixed step of our engine on a world shaped like a challenge level (a 2,000-vertex terrain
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

#include "bench/bare/BareLevelWorld.h"
#include "bench/bare/LevelMovesRecorder.h"
#include "bench/support/Figures.h"
#include "../tests/physics/ChallengeWorld.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include <chrono>
#include <memory>

#include "driving/MobileControls.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/UpgradeHandler.h"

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

namespace level {

using namespace overhill;
using bench::BareLevelWorld;
using bench::LevelMoves;
using bench::LevelMovesRecorder;

constexpr int kLevel = 12;
constexpr int kLevelSteps = 1500;  // thirty seconds of the run

// The layer of the collider a fixture belongs to (-1: none), for the bare world's filter.
int LayerOf(b2Fixture& f) {
  auto* c = reinterpret_cast<Component*>(f.GetUserData().pointer);
  if (!c) return -1;
  const int layer = c->gameObject()->layer;
  return layer >= 0 && layer < 32 ? layer : 0;
}

void MasksOf(int (&masks)[32]) {
  for (int i = 0; i < 32; ++i) masks[i] = Physics2D::GetLayerCollisionMask(i);
}

// Every step the engine's world took, from its first, as moves (LevelMoves.h).
LevelMovesRecorder recorder(LayerOf, MasksOf);
std::vector<LevelMoves> moves;
std::size_t warmUpSteps = 0;  // the steps before the measured run
std::vector<std::pair<int, b2Vec2>> engineEnd;  // where the engine's run left each body
double recordingSeconds = 0;

// Out of line and named alike, so callgrind leaves them out of the engine's count
// (--toggle-collect='*RecordMoves*' inside '*EnginePhysicsStep*').
__attribute__((noinline)) void RecordMovesBefore(b2World& w) {
  const auto t0 = std::chrono::steady_clock::now();
  moves.push_back(recorder.BeforeStep(w));
  recordingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

__attribute__((noinline)) void RecordMovesAfter(b2World& w) {
  const auto t0 = std::chrono::steady_clock::now();
  recorder.AfterStep(w);
  recordingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ---- the engine ----

std::vector<std::function<void(float)>> realPhysicsSteps;
double physicsSeconds = 0;

__attribute__((noinline)) void EnginePhysicsStep(float dt) {
  for (auto& step : realPhysicsSteps) step(dt);
}

void LoadLevel() {
  Log::SetStderr(false);
  RegisterGame();
  Frame::ResetWorld();
  Random::InitState(1);
  recorder = LevelMovesRecorder(LayerOf, MasksOf);
  moves.clear();
  moves.reserve(kLevelSteps + 1000);
  PhysicsWorld::Get().beforeBox2DStep = RecordMovesBefore;
  PhysicsWorld::Get().afterBox2DStep = RecordMovesAfter;
  SceneLoader::SetAssetsDir(OVERHILL_ASSETS_DIR);
  SceneManager::LoadBuildList("scenes/build.json");
  PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
  LevelSelectionHandler::currentLevel = kLevel - 1;
  UpgradeHandler::selectedBike = 0;
  SceneManager::LoadNow(SceneManager::IndexOf("MainGame"));
  if (MobileControls* mc = MobileControls::instance.get()) mc->Accelerate();
  Input::SetPointer(true);
  // The intro card, then a few seconds under way.
  for (int i = 0; i < 60 * 9; ++i) Frame::Run(1.f / 60);
}

void BM_LevelEngineFrame(benchmark::State& state) {
  LoadLevel();
  warmUpSteps = moves.size();
  // The physics hook, timed.
  realPhysicsSteps = Frame::Hooks().physicsStep;
  Frame::Hooks().physicsStep = {[](float dt) {
    const auto t0 = std::chrono::steady_clock::now();
    EnginePhysicsStep(dt);
    physicsSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }};
  physicsSeconds = recordingSeconds = 0;
  for (auto _ : state) Frame::Run(Time::fixedDeltaTime);
  Frame::Hooks().physicsStep = realPhysicsSteps;
  PhysicsWorld::Get().beforeBox2DStep = nullptr;
  PhysicsWorld::Get().afterBox2DStep = nullptr;
  engineEnd = recorder.Positions(PhysicsWorld::Get().world());
  state.counters["physics_us"] =
      (physicsSeconds - recordingSeconds) / static_cast<double>(state.iterations()) * 1e6;
  Input::SetPointer(false);
  Frame::ResetWorld();
}
BENCHMARK(BM_LevelEngineFrame)->Iterations(kLevelSteps)->Unit(benchmark::kMicrosecond);

// ---- the bare world ----

// Kept out of line, so callgrind can count it alone.
__attribute__((noinline)) void BareLevelStep(BareLevelWorld& w, const LevelMoves& m) {
  w.Apply(m);
  w.world().Step(Time::fixedDeltaTime, PhysicsWorld::kVelocityIterations,
                 PhysicsWorld::kPositionIterations);
}

void BM_LevelBareBox2DStep(benchmark::State& state) {
  if (moves.size() != warmUpSteps + kLevelSteps) {
    state.SkipWithError("the engine run did not record its moves");
    return;
  }
  BareLevelWorld w;
  // The level from its load up to where the measured run starts, as the engine went.
  for (std::size_t i = 0; i < warmUpSteps; ++i) {
    w.Apply(moves[i]);
    w.world().Step(Time::fixedDeltaTime, PhysicsWorld::kVelocityIterations,
                   PhysicsWorld::kPositionIterations);
  }
  std::size_t i = warmUpSteps;
  for (auto _ : state) BareLevelStep(w, moves[i++]);
  // Both worlds went the same way when every body ends where the engine's did.
  double drift = 0;
  for (auto [slot, at] : engineEnd)
    if (b2Body* b = w.body(slot)) drift = std::max(drift, static_cast<double>((b->GetPosition() - at).Length()));
  int awake = 0;
  for (b2Body* b = w.world().GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake();
  state.counters["bodies"] = w.world().GetBodyCount();
  state.counters["awake"] = awake;
  state.counters["contacts"] = w.world().GetContactCount();
  state.counters["drift_m"] = drift;
}
BENCHMARK(BM_LevelBareBox2DStep)->Iterations(kLevelSteps)->Unit(benchmark::kMicrosecond);

double enginePhysicsUs = 0;

}  // namespace level

// Takes the engine's physics time of the level run from its counter.
class Reporter : public overhill::bench::FiguresReporter {
 public:
  using FiguresReporter::FiguresReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.benchmark_name().starts_with("BM_LevelEngineFrame"))
        if (auto it = r.counters.find("physics_us"); it != r.counters.end())
          level::enginePhysicsUs = it->second;
    FiguresReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter([](const overhill::bench::Figures& f) {
    const double bare = f.Time("BM_BareBox2DStep"), step = f.Time("BM_EngineFixedStep"),
                 frame = f.Time("BM_EngineFrame");
    if (bare > 0 && step > 0)
      std::printf("challenge-like world: engine fixed step / bare Box2D step = %.3f (goal at most 1.15)\n", step / bare);
    if (bare > 0 && frame > 0)
      std::printf("challenge-like world: engine frame with one fixed step / bare Box2D step = %.3f\n", frame / bare);
    const double levelBare = f.Time("BM_LevelBareBox2DStep"), levelFrame = f.Time("BM_LevelEngineFrame");
    if (levelBare > 0 && level::enginePhysicsUs > 0) {
      std::printf("level %d: engine physics step %.1f us / bare Box2D step %.1f us = %.3f by time (goal at most 1.10 by instructions: scripts/bench --callgrind)\n",
                  level::kLevel, level::enginePhysicsUs, levelBare, level::enginePhysicsUs / levelBare);
      std::printf("level %d: whole engine frame with one fixed step %.1f us = %.3f x the bare step\n",
                  level::kLevel, levelFrame, levelFrame / levelBare);
    }
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
