/*
 * Builds a world for the service tests that can be torn down and rebuilt within one test. SetUp
 * loads the settings and leaves the rest to Restart, which empties the world, reopens the profile
 * and collects opened addresses. Tests then make the hub and the prefab anew.
 */
#include "services/ServicesWorld.h"

#include "platform/engine/Prefab.h"
#include "platform/store/PlayerPrefs.h"

namespace overhill::test {

void ServicesWorld::SetUp() {
  TestWorld::SetUp();
  Settings::Load(std::string(OVERHILL_ASSETS_DIR) + "/settings.json", "");
  Restart();
}

void ServicesWorld::Restart() {
  // The reset comes first because it also drops the open preferences store.
  Frame::ResetWorld();
  PlayerPrefs::Open(profileDir.string());  // the profile's real store, kept across restarts
  opened.clear();
  Application::urlOpener = [this](const std::string& url) {
    opened.push_back(url);
    return true;
  };
}

AdManager* ServicesWorld::MakeHub() {
  auto* hub = GameObject::Create("AdManager")->AddComponent<AdManager>();
  hub->SetEnabled(false);
  return hub;
}

GameObject* ServicesWorld::MakeServices() {
  GameObject* root = Instantiate(*Prefab::Load("prefabs/Services.json"));
  Step();
  return root;
}

void ServicesWorld::PressBack() {
  Input::PressKey(KeyCode::Escape);
  Step();
  Input::ReleaseKey(KeyCode::Escape);
  Step();
}

GameObject* ServicesWorld::Find(const std::string& path) {
  const auto slash = path.find('/');
  GameObject* root = GameObject::Find(path.substr(0, slash));
  // A path without a slash names the root itself; "A/B/C" finds root A and then "B/C" below it.
  if (!root || slash == std::string::npos) return root;
  Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

}  // namespace overhill::test
