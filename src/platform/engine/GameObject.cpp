/*
 * Connects objects to the World, which creates them, wakes their components and takes the requests
 * to destroy them. Lookups by name or tag scan the World's list in order and pass over objects
 * already marked for destruction. A delayed destroy goes through the Scheduler instead.
 */
#include "GameObject.h"

#include "Log.h"
#include "Scheduler.h"
#include "World.h"

namespace overhill {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject* GameObject::Create(const std::string& name) {
  return World::Get().NewObject(name, World::Get().activeScene, false);
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
  Component* raw = component.get();
  // Set before the World is told, so whatever it runs on attach can already reach the object.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  World::Get().OnComponentAttached(this, raw);
}

void GameObject::SetActive(bool active) { World::Get().SetActive(this, active); }

// Only the root's scene_ counts, so the -1 that DontDestroyOnLoad puts on a root covers its
// descendants too.
int GameObject::sceneHandle() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->scene_;
}

void GameObject::OnParentChanged() { World::Get().RefreshActivation(this); }

GameObject* GameObject::Find(std::string_view name) {
  GameObject* inactive = nullptr;
  for (auto& go : World::Get().objects()) {
    if (go->destroyRequested_ || go->name != name) continue;
    if (go->activeInHierarchy_) return go.get();
    // Just a fallback: an active match later in the list still wins.
    if (!inactive) inactive = go.get();
  }
  return inactive;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (auto& go : World::Get().objects())
    if (!go->destroyRequested_ && go->activeInHierarchy_ && go->tag == tag) return go.get();
  return nullptr;
}

void Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    Scheduler::Get().DestroyLater(object, delaySeconds);
    return;
  }
  World::Get().RequestDestroy(object);
}

void Destroy(Component* component) { World::Get().RequestDestroy(component); }

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform().parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects");
    return;
  }
  object->scene_ = -1;
}

}  // namespace overhill
