#pragma once
// A world shaped like a challenge level, shared by the determinism test and the step
// benchmark: a rolling terrain chain of about 2,000 vertices, two vehicles (a body and two
// wheels on motor-driven wheel joints), 20 kinematic obstacles swinging up and down, and a
// probe casting 10 rays a step. The layout is plain numbers, so the benchmark can build the
// same world straight in Box2D.
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace overhill::challenge {

struct Layout {
  static constexpr int kTerrainVertices = 2000;
  static constexpr float kTerrainStep = 0.5f;  // metres between vertices
  static constexpr int kObstacles = 20;
  static constexpr int kRays = 10;
  static constexpr float kBodyWidth = 2.4f, kBodyHeight = 0.6f, kBodyMass = 40;
  static constexpr float kWheelRadius = 0.4f, kWheelMass = 4, kWheelOffsetX = 0.9f;
  static constexpr float kMotorSpeedDeg = -900, kMotorTorque = 400;
  static constexpr float kObstacleSize = 1, kSwingAmplitude = 1.5f, kSwingSpeed = 2;

  static float TerrainHeight(float x) {
    return 1.5f * std::sin(x * 0.15f) + 0.6f * std::sin(x * 0.53f + 1) - 0.01f * x;
  }
  static std::vector<Vector2> Terrain() {
    std::vector<Vector2> pts;
    pts.reserve(kTerrainVertices);
    for (int i = 0; i < kTerrainVertices; ++i) {
      const float x = -20 + i * kTerrainStep;
      pts.push_back({x, TerrainHeight(x)});
    }
    return pts;
  }
  static std::vector<Vector2> Vehicles() { return {{-3, 3}, {3, 3}}; }
  // Where obstacle i rests, and its height over that at fixed time t.
  static Vector2 ObstacleHome(int i) {
    const float x = 15 + i * 20.f;
    return {x, TerrainHeight(x) + 3};
  }
  static Vector2 ObstacleAt(int i, double t) {
    const Vector2 home = ObstacleHome(i);
    return {home.x, home.y + kSwingAmplitude * static_cast<float>(std::sin(i + t * kSwingSpeed))};
  }
  // Ray i of a step: straight down from over the terrain ahead of the vehicles.
  static Vector2 RayOrigin(int i) { return {-5 + i * 1.7f, 8}; }
};

// Moves its kinematic body along the obstacle's path each fixed step.
class SwingObstacle : public Behaviour {
  OVERHILL_COMPONENT(SwingObstacle)
 public:
  int index = 0;
  void Visit(Fields& f) override { f("index", index); }
  void Awake() override { rb_ = gameObject()->GetComponent<Rigidbody2D>(); }
  void FixedUpdate() override {
    if (rb_) rb_->MovePosition(Layout::ObstacleAt(index, Time::fixedTime + Time::fixedDeltaTime));
  }

 private:
  Rigidbody2D* rb_ = nullptr;
};

// Casts the step's rays; counts what they hit so the work is not optimised away.
class RayProbe : public Behaviour {
  OVERHILL_COMPONENT(RayProbe)
 public:
  static inline long long hits = 0;
  void FixedUpdate() override {
    for (int i = 0; i < Layout::kRays; ++i)
      if (Physics2D::Raycast(Layout::RayOrigin(i), {0, -1}, 20)) ++hits;
  }
};

inline void RegisterTypes() {
  ComponentRegistry::Get().Register<SwingObstacle>();
  ComponentRegistry::Get().Register<RayProbe>();
}

inline Json Vec(Vector2 v) { return Json::array({v.x, v.y}); }

inline Json VehicleJson(const std::string& name, Vector2 at) {
  using L = Layout;
  auto wheel = [&](const char* wheelName, float dx) {
    return Json{{"name", wheelName},
                {"position", Json::array({dx, -0.5f, 0})},
                {"components",
                 Json::array({Json{{"type", "Rigidbody2D"}, {"mass", L::kWheelMass}},
                              Json{{"type", "CircleCollider2D"},
                                   {"radius", L::kWheelRadius},
                                   {"friction", 1.0}}})}};
  };
  auto joint = [&](const char* wheelName, float dx) {
    return Json{{"type", "WheelJoint2D"},
                {"connectedBody", "./" + std::string(wheelName)},
                {"anchor", Vec({dx, -0.5f})},
                {"suspension", {{"frequency", 4}, {"dampingRatio", 0.7}, {"angle", 90}}},
                {"useMotor", true},
                {"motor", {{"motorSpeed", L::kMotorSpeedDeg}, {"maxMotorTorque", L::kMotorTorque}}}};
  };
  return Json{
      {"name", name},
      {"position", Json::array({at.x, at.y, 0})},
      {"components",
       Json::array({Json{{"type", "Rigidbody2D"}, {"bodyType", "dynamic"}, {"mass", L::kBodyMass}},
                    Json{{"type", "BoxCollider2D"}, {"size", Vec({L::kBodyWidth, L::kBodyHeight})}},
                    joint("BackWheel", -L::kWheelOffsetX), joint("FrontWheel", L::kWheelOffsetX)})},
      {"children",
       Json::array({wheel("BackWheel", -L::kWheelOffsetX), wheel("FrontWheel", L::kWheelOffsetX)})}};
}

// The whole level as a scene document.
inline Json SceneJson() {
  using L = Layout;
  Json points = Json::array();
  for (Vector2 p : L::Terrain()) points.push_back(Vec(p));
  Json objects = Json::array();
  objects.push_back(
      {{"name", "Terrain"},
       {"components", Json::array({Json{{"type", "EdgeCollider2D"}, {"points", points}}})}});
  const auto vehicles = L::Vehicles();
  for (std::size_t i = 0; i < vehicles.size(); ++i)
    objects.push_back(VehicleJson("Vehicle" + std::to_string(i), vehicles[i]));
  for (int i = 0; i < L::kObstacles; ++i) {
    const Vector2 at = L::ObstacleAt(i, 0);
    objects.push_back(
        {{"name", "Obstacle" + std::to_string(i)},
         {"position", Json::array({at.x, at.y, 0})},
         {"components",
          Json::array({Json{{"type", "Rigidbody2D"}, {"bodyType", "kinematic"}},
                       Json{{"type", "BoxCollider2D"}, {"size", Vec({L::kObstacleSize, L::kObstacleSize})}},
                       Json{{"type", "SwingObstacle"}, {"index", i}}})}});
  }
  objects.push_back({{"name", "Probe"}, {"components", Json::array({Json{{"type", "RayProbe"}}})}});
  return Json{{"version", 1}, {"objects", objects}};
}

}  // namespace overhill::challenge
