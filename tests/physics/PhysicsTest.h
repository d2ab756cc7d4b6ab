#pragma once
// A test world with helpers that build small physics scenes out of real components.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "support/TestWorld.h"

namespace overhill::test {

class PhysicsTest : public TestWorld {
 protected:
  // n fixed steps, one per frame.
  void FixedSteps(int n) { Step(n, Time::fixedDeltaTime); }

  GameObject* Ground(std::vector<Vector2> points, int layer = 0, const std::string& name = "Ground") {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->AddComponent<EdgeCollider2D>()->points = std::move(points);
    return go;
  }
  // A flat road from x = -50 to 50 at height 0, written left to right.
  GameObject* FlatGround(int layer = 0) { return Ground({{-50, 0}, {50, 0}}, layer); }

  // A ball; the body is added before the collider, as a scene file would list them.
  Rigidbody2D* Ball(Vector2 at, float radius = 0.5f, const std::string& name = "Ball",
                    Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->radius = radius;
    return rb;
  }

  GameObject* StaticBox(Vector2 at, Vector2 size, int layer = 0, const std::string& name = "Box",
                        bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
  }
};

}  // namespace overhill::test
