#include "level/CrumblingGround.h"

#include <vector>

#include "driving/VehicleController2D.h"
#include "level/FailChecker.h"
#include "level/GameManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"

namespace overhill {

namespace {

// Drawn over the soil (1) and under the vehicles.
constexpr int kCrackOrder = 2;
constexpr Color kCrackColor{0.16f, 0.10f, 0.05f, 1};
constexpr Color kDustColor{0.86f, 0.76f, 0.60f, 0.9f};
// How far below the car the ground is looked for, and how wide the piece that goes is.
constexpr float kGroundReach = 6;
constexpr float kHalfWidth = 2.2f;
// New road covered slower than this (m/s) is a car coming to rest, not driving on.
constexpr float kDrivingSpeed = 1;

bool Within(const Transform* t, const Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

// Where the ground under the car is: the first solid collider below it that is not its own.
Vector2 GroundUnder(VehicleController2D& car) {
  const Vector3 p = car.transform().position();
  const Vector2 from{p.x, p.y};
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(from, {0, -1}, kGroundReach))
    if (hit.collider && !Within(&hit.collider->transform(), &car.transform())) return hit.point;
  return {p.x, p.y - 1};
}

GameObject* CrackLine(GameObject* parent, const std::vector<Vector2>& points, float width) {
  GameObject* line = GameObject::Create("Crack");
  line->transform().SetParent(&parent->transform(), false);
  auto* shape = line->AddComponent<ShapeRenderer>();
  shape->kind = ShapeKind::Line;
  shape->points = points;
  shape->filled = false;
  shape->outlineColor = kCrackColor;
  shape->outlineWidth = width;
  shape->sortingOrder = kCrackOrder;
  return line;
}

}  // namespace

void CrumblingGround::FixedUpdate() {
  if (gaveWay_) return;
  GameManager* gm = GameManager::Instance.get();
  // Once the run is decided nothing counts. Before it starts (the intro card holds the car)
  // nothing counts either, and a pause keeps what was counted: resuming is no way out.
  if (!gm || gm->runOver()) {
    Forget();
    return;
  }
  if (GameManager::isPause) return;
  VehicleController2D* car = VehicleController2D::player.get();
  if (!car) {
    Forget();
    return;
  }
  // Headway is new road at a driving pace: a metre past the furthest point reached since the
  // car last made some (which starts a new stretch there), or a metre behind the stretch
  // (backing up to time a hazard). A car that rolls to and fro in a dip over road it has
  // covered stands, and so does one that creeps to a halt, forwards or back down a slope.
  const float x = car->transform().position().x;
  if (!anchored_) {
    anchored_ = true;
    behind_ = ahead_ = x;
  }
  const bool ahead = x > ahead_ + stillMetres, behind = x < behind_ - stillMetres;
  if (ahead) behind_ = ahead_ = x;
  if (behind) behind_ = x;
  if (ahead || behind) {
    const Rigidbody2D* body = car->gameObject()->GetComponent<Rigidbody2D>();
    const float vx = body ? body->velocity().x : 0.f;
    if (ahead ? vx >= kDrivingSpeed : vx <= -kDrivingSpeed) {
      MovedOn();
      return;
    }
  }
  stillFor_ += Time::deltaTime;
  if (!cracks_ && stillFor_ >= stillSeconds) Warn(*car);
  if (stillFor_ >= stillSeconds + warningSeconds) GiveWay(*car);
}

void CrumblingGround::MovedOn() {
  stillFor_ = 0;
  ClearWarning();
}

void CrumblingGround::Forget() {
  anchored_ = false;
  stillFor_ = 0;
  ClearWarning();
}

void CrumblingGround::Warn(VehicleController2D& car) {
  Log::Infof("The ground gives under a car standing {:.1f} s", stillFor_);
  const Vector2 ground = GroundUnder(car);
  GameObject* cracks = GameObject::Create("GroundCracks");
  cracks->transform().SetParent(&transform(), false);
  cracks->transform().SetPosition({ground.x, ground.y, 0});
  // Three cracks run down into the soil from under the wheels, and a split along the edge.
  CrackLine(cracks, {{-0.3f, 0.05f}, {-0.6f, -0.4f}, {-0.4f, -0.8f}, {-0.9f, -1.3f}}, 0.09f);
  CrackLine(cracks, {{0.2f, 0.05f}, {0.5f, -0.5f}, {0.3f, -0.9f}, {0.7f, -1.5f}}, 0.09f);
  CrackLine(cracks, {{-1.6f, 0.05f}, {-1.8f, -0.5f}, {-1.5f, -0.9f}}, 0.07f);
  CrackLine(cracks, {{1.5f, 0.05f}, {1.7f, -0.6f}, {1.4f, -1.0f}}, 0.07f);
  CrackLine(cracks, {{-kHalfWidth, 0}, {-1.0f, -0.12f}, {0.2f, 0.02f}, {1.2f, -0.1f},
                     {kHalfWidth, 0}}, 0.06f);
  auto* dust = cracks->AddComponent<ParticleSystem>();
  dust->rateOverTime = 40;
  dust->startLifetime = 1.4f;
  dust->startSpeed = 1.6f;
  dust->startSize = 0.4f;
  dust->endSize = 1.2f;
  dust->startColor = kDustColor;
  dust->endColor = {kDustColor.r, kDustColor.g, kDustColor.b, 0};
  dust->gravityModifier = 0.1f;
  dust->spreadAngle = 70;
  dust->sortingOrder = kCrackOrder + 3;
  cracks_ = cracks;
}

void CrumblingGround::ClearWarning() {
  if (GameObject* cracks = cracks_.get()) Destroy(cracks);
  cracks_.reset();
}

void CrumblingGround::GiveWay(VehicleController2D& car) {
  gaveWay_ = true;
  Log::Infof("The ground gave way under a car standing {:.1f} s", stillFor_);
  // The piece under the car falls away: a dark hole where it was, and a cloud of dust.
  if (GameObject* cracks = cracks_.get()) {
    GameObject* hole = GameObject::Create("GroundHole");
    hole->transform().SetParent(&cracks->transform(), false);
    auto* shape = hole->AddComponent<ShapeRenderer>();
    shape->kind = ShapeKind::Polygon;
    shape->points = {{-kHalfWidth, 0.05f}, {kHalfWidth, 0.05f}, {1.4f, -1.6f},
                     {0.3f, -2.2f}, {-1.2f, -1.8f}};
    shape->fillColor = kCrackColor;
    shape->sortingOrder = kCrackOrder;
    if (auto* dust = cracks->GetComponent<ParticleSystem>()) {
      dust->rateOverTime = 120;
      dust->startSpeed = 3;
    }
  }
  // Nothing of the car touches the ground any more; its contact sensor stays, so what it
  // falls onto still counts as it would.
  for (Collider2D* c : car.gameObject()->GetComponentsInChildren<Collider2D>())
    if (!c->isTrigger) c->SetEnabled(false);
  if (FailChecker* checker = car.gameObject()->GetComponentInChildren<FailChecker>())
    checker->Fail();
  else
    Log::Warning("The player's car has no FailChecker: the ground gave way without a crash");
}

}  // namespace overhill
