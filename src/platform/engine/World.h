#pragma once
// Owns every object and runs the lifecycle rules: wake-up order, activation, destruction at
// the end of the frame, and the sorted lists of behaviours the frame pipeline walks.
#include <functional>
#include <memory>
#include <vector>

#include "GameObject.h"

namespace overhill {

class Behaviour;

class World {
 public:
  static World& Get();

  // Drops every object without lifecycle calls (tests and process exit).
  void Clear();

  GameObject* NewObject(const std::string& name, int scene, bool building);
  // Runs Awake and OnEnable for the active behaviours of objects a loader built, sorted by
  // execution order then scene order, and clears their building flag.
  void Wake(const std::vector<GameObject*>& built);
  void OnComponentAttached(GameObject* go, Component* c);
  void SetActive(GameObject* go, bool active);
  // Brings activeInHierarchy in line with the object's own flag and its parent's.
  void RefreshActivation(GameObject* go);
  int activeScene = 0;
  void SetEnabled(Component* c, bool on);

  void RequestDestroy(GameObject* go);
  void RequestDestroy(Component* c);
  // End of frame: OnDisable then OnDestroy, then the objects go.
  void FlushDestroyed();
  // Destroys every object of a scene at once (a scene unload).
  void DestroyScene(int scene);

  // The behaviours that should run this frame, in execution order, then scene order.
  const std::vector<Behaviour*>& SortedBehaviours();
  // The same, for one step, leaving out behaviours known not to override it.
  enum Phase { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2, kPhases = 3 };
  const std::vector<Behaviour*>& PhaseList(Phase phase);
  // Drops behaviours that turned out not to override the step.
  void PrunePhase(Phase phase);
  // Start for every enabled behaviour that has not started; called before fixed steps and
  // before Update.
  void RunPendingStarts();

  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  long long NextSequence() { return ++sequence_; }
  // Objects a loader built under an object still inactive: their lifecycle starts with the
  // activation that made the loader build them.
  void EndBuilding(const std::vector<GameObject*>& built);

 private:
  void CallOnEnable(Component* c);
  void CallOnDisable(Component* c);
  void ActivateTree(GameObject* go, std::vector<Component*>& toEnable);
  void DeactivateTree(GameObject* go, std::vector<Component*>& toDisable);
  void StopSequencesOf(Component* c);

  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> phases_[kPhases];
  bool phasesDirty_ = true;
  std::vector<Behaviour*> pendingStart_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  bool behavioursDirty_ = false;
  long long sequence_ = 0;
};

// Every T on an active object (whether T itself is enabled or not), in scene order.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (auto& go : World::Get().objects()) {
    if (go->destroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
    for (T* t : go->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

// One T: on active objects first, then on inactive ones.
template <typename T>
T* FindObjectOfType() {
  T* inactive = nullptr;
  for (auto& go : World::Get().objects()) {
    if (go->destroyed()) continue;
    if (T* t = go->GetComponent<T>()) {
      if (go->activeInHierarchy()) return t;
      if (!inactive) inactive = t;
    }
  }
  return inactive;
}

}  // namespace overhill
