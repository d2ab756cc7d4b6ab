#pragma once
// The real game scene on level 1 with the hazards test level laid over it, the run begun.
#include <string>

#include "driving/VehicleController2D.h"
#include "level/FailChecker.h"
#include "level/GameScene.h"
#include "platform/physics/BoxCollider2D.h"

namespace overhill::test {

class HazardsRun : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    LoadGame(0);
    Instantiate(*Prefab::Load("levels/test/hazards.json"), {100, 0, 0});
    StepSeconds(5.6f);  // the run has begun
    car = VehicleController2D::player.get();
    checker = car->gameObject()->GetComponent<FailChecker>();
  }
  // Puts the player's vehicle over a point of the hazards level and lets it land there.
  void DropAt(float x) {
    car->transform().SetPosition({100 + x, 1.5f, 0});
    StepSeconds(0.3f);
  }
  static Collider2D* Named(const char* name) {
    return GameObject::Find(name)->GetComponent<BoxCollider2D>();
  }
  // A page of the game scene by its name (GameCanvas/Pages/...), shown or not.
  static bool PageShown(const std::string& page) {
    GameObject* canvas = GameObject::Find("GameCanvas");
    Transform* t = canvas ? canvas->transform().Find("Pages/" + page) : nullptr;
    return t && t->gameObject()->activeSelf();
  }
  VehicleController2D* car = nullptr;
  FailChecker* checker = nullptr;
};

}  // namespace overhill::test
