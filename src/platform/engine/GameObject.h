#pragma once
// An object of a scene: a name, tag, layer, active flag, a Transform and its components.
// Objects are owned by the World; game code holds them by pointer within a frame and by
// Ref<GameObject> across frames.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "ComponentPool.h"
#include "Transform.h"

namespace overhill {

class Prefab;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Creates an active, empty object at the root of the active scene.
  static GameObject* Create(const std::string& name = "GameObject");

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }
  // The scene this object belongs to (its root's), or -1 for objects kept across loads.
  int sceneHandle() const;
  bool destroyed() const { return destroyRequested_; }
  long long sequence() const { return sequence_; }

  // A component added at run time gets Awake and OnEnable inside this call when the object is
  // active.
  template <typename T>
  T* AddComponent() {
    auto c = MakeComponent<T>();
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  void AttachComponent(std::shared_ptr<Component> component);

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; active ones only unless asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachInHierarchy(includeInactive, [&](const GameObject* go) {
      if (!found) found = go->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachInHierarchy(includeInactive, [&](const GameObject* go) {
      for (T* t : go->GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Every object, active ones first: the first of that name, or none.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

  // Visits this object and its descendants depth first; visit returns false to stop.
  template <typename F>
  bool ForEachInHierarchy(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(this)) return false;
    for (Transform* c : transform_.children())
      if (!c->gameObject()->ForEachInHierarchy(includeInactive, visit)) return false;
    return true;
  }

  // For a loader: what to build into this object the first time it is active, just before
  // its components and children wake (a scene's embedded prefab read from its file only when
  // it is used).
  void BuildWhenActive(std::function<void(GameObject&)> build) {
    buildWhenActive_ = std::move(build);
  }

  explicit GameObject(std::string n);
  GameObject(const GameObject&) = delete;

 private:
  friend class World;
  friend class Transform;
  friend void DontDestroyOnLoad(GameObject*);
  void OnParentChanged();

  Transform transform_{this};
  std::vector<std::shared_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool building_ = false;  // being built by a loader: no lifecycle calls yet
  std::function<void(GameObject&)> buildWhenActive_;
  int scene_ = 0;
  long long sequence_ = 0;
};

// Creates a copy of a template (a prefab file) at the root of the active scene, or under a
// parent; its active objects wake inside this call.
GameObject* Instantiate(const Prefab& prefab);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                        const Quaternion& rotation = Quaternion(1, 0, 0, 0));
GameObject* Instantiate(const Prefab& prefab, Transform* parent);

// Removed at the end of the frame (or after a delay in scaled time).
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace overhill
