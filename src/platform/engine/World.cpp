/*
 * Owns the game objects and drives their components through Awake, OnEnable, Start, OnDisable and
 * OnDestroy. Objects made with building set stay silent until Wake() runs their callbacks in
 * execution order; attaching to, activating or enabling on a live object runs them at once. Start
 * waits for RunPendingStarts() and destruction for FlushDestroyed(). Component flags record which
 * callbacks have run; those for Awake, OnEnable and Start are set before the call, so code that
 * re-enters from a callback sees it as done.
 */
#include "World.h"

#include <algorithm>

#include "Behaviour.h"
#include "Log.h"
#include "Scheduler.h"

namespace overhill {
namespace {

// Lower execution order first, then lower sequence: orders 0, 0 and -5 with sequences 3, 7 and 9
// run as 9, 3, 7.
bool RunsBefore(const Component* a, const Component* b) {
  const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  if (oa != ob) return oa < ob;
  return a->sequence() < b->sequence();
}

void SortByOrder(std::vector<Component*>& v) { std::stable_sort(v.begin(), v.end(), RunsBefore); }

}  // namespace

// Never destroyed: the process's teardown clears it while the statics its objects touch are
// whole, and nothing at exit depends on the order statics go in.
World& World::Get() {
  static World* world = new World;
  return *world;
}

// Makes no OnDisable or OnDestroy calls. The lists of plain pointers are emptied before the
// objects they point into are released.
void World::Clear() {
  Scheduler::Get().Clear();
  behaviours_.clear();
  for (auto& p : phases_) p.clear();
  phasesDirty_ = true;
  pendingStart_.clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  // Break the hierarchy first so no object outlives a parent pointer.
  for (auto& go : objects_) {
    go->transform_.parent_ = nullptr;
    go->transform_.children_.clear();
  }
  objects_.clear();
  behavioursDirty_ = false;
}

GameObject* World::NewObject(const std::string& name, int scene, bool building) {
  auto go = std::make_shared<GameObject>(name);
  go->sequence_ = NextSequence();
  go->scene_ = scene;
  go->building_ = building;
  objects_.push_back(go);
  return go.get();
}

void World::OnComponentAttached(GameObject* go, Component* c) {
  c->sequence_ = NextSequence();
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    behaviours_.push_back(b);
    behavioursDirty_ = true;
  }
  // While building, Wake() does the rest later; on an inactive object, the first activation does.
  if (go->building_ || !go->activeInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
  // Awake() may have disabled the component or deactivated its object, so the state is read again.
  if (c->enabled_ && !c->destroyed_ && go->activeInHierarchy()) CallOnEnable(c);
}

void World::CallOnEnable(Component* c) {
  c->onEnableCalled_ = true;
  c->OnEnable();
  // A behaviour that has already started is not queued again, so Start runs once across later
  // enables.
  if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->started_) pendingStart_.push_back(b);
}

void World::CallOnDisable(Component* c) {
  c->onEnableCalled_ = false;
  c->OnDisable();
}

void World::Wake(const std::vector<GameObject*>& built) {
  std::vector<Component*> toWake;
  // The flags are cleared for the whole batch before the first Awake(), so an Awake() that
  // activates another object of it is not held back as still building.
  for (GameObject* go : built) {
    go->building_ = false;
    if (!go->activeInHierarchy()) continue;
    for (auto& c : go->components_) toWake.push_back(c.get());
  }
  SortByOrder(toWake);
  for (Component* c : toWake) {
    if (c->destroyed_ || c->awoken_ || !c->gameObject_->activeInHierarchy()) continue;
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy() &&
        !c->onEnableCalled_)
      CallOnEnable(c);
  }
}

void World::EndBuilding(const std::vector<GameObject*>& built) {
  for (GameObject* go : built) go->building_ = false;
}

void World::ActivateTree(GameObject* go, std::vector<Component*>& toEnable) {
  if (!go->activeSelf_ || go->activeInHierarchy_) return;
  if (go->buildWhenActive_ && !go->building_) {
    // Taken out before the call so it runs once. The object is not yet marked active, so
    // components the build attaches to it are not woken on the spot; they are collected below and
    // run in order with the rest.
    const auto build = std::move(go->buildWhenActive_);
    go->buildWhenActive_ = nullptr;
    build(*go);
  }
  go->activeInHierarchy_ = true;
  for (auto& c : go->components_) toEnable.push_back(c.get());
  for (Transform* child : go->transform_.children()) ActivateTree(child->gameObject(), toEnable);
}

void World::DeactivateTree(GameObject* go, std::vector<Component*>& toDisable) {
  if (!go->activeInHierarchy_) return;
  go->activeInHierarchy_ = false;
  for (auto& c : go->components_) toDisable.push_back(c.get());
  for (Transform* child : go->transform_.children()) DeactivateTree(child->gameObject(), toDisable);
}

void World::StopSequencesOf(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) Scheduler::Get().StopAll(b);
}

void World::SetActive(GameObject* go, bool active) {
  if (go->activeSelf_ == active) return;
  go->activeSelf_ = active;
  RefreshActivation(go);
}

void World::RefreshActivation(GameObject* go) {
  const Transform* parent = go->transform_.parent();
  const bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  // Switching on under an inactive parent changes only activeSelf_; the parent's own activation
  // picks it up later.
  const bool target = parentActive && go->activeSelf_;
  if (target == go->activeInHierarchy_) return;
  std::vector<Component*> changed;
  if (target) {
    ActivateTree(go, changed);
    if (go->building_) return;
    SortByOrder(changed);
    for (Component* c : changed) {
      if (c->destroyed_ || !c->gameObject_->activeInHierarchy_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->onEnableCalled_ && c->gameObject_->activeInHierarchy_)
        CallOnEnable(c);
    }
  } else {
    DeactivateTree(go, changed);
    if (go->building_) return;
    for (Component* c : changed) {
      // Done for disabled components too, before the check for OnEnable.
      StopSequencesOf(c);
      if (c->onEnableCalled_) CallOnDisable(c);
    }
  }
}

void World::SetEnabled(Component* c, bool on) {
  if (c->enabled_ == on) return;
  c->enabled_ = on;
  GameObject* go = c->gameObject_;
  // Here only the flag changes; activation or Wake() reads it later.
  if (!go || go->building_ || !go->activeInHierarchy_ || c->destroyed_) return;
  if (on) {
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!c->onEnableCalled_) CallOnEnable(c);
  } else if (c->onEnableCalled_) {
    CallOnDisable(c);
  }
}

void World::RequestDestroy(GameObject* go) {
  if (!go || go->destroyRequested_) return;
  // Marking the whole subtree makes a later request for a descendant a no-op. A child requested
  // before its parent is still queued separately; the component flags keep its callbacks to one
  // each.
  go->ForEachInHierarchy(true, [](const GameObject* g) {
    const_cast<GameObject*>(g)->destroyRequested_ = true;
    return true;
  });
  destroyQueue_.push_back(go);
}

void World::RequestDestroy(Component* c) {
  if (!c || c->destroyed_) return;
  componentDestroyQueue_.push_back(c);
}

void World::FlushDestroyed() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Moved into a local, so requests made by callbacks go to the queue and not into the vector
    // being walked.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : components) {
      if (c->destroyed_) continue;
      StopSequencesOf(c);
      if (c->onEnableCalled_) CallOnDisable(c);
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      GameObject* go = c->gameObject_;
      // For a component that is no behaviour the cast gives null and nothing is removed. Plain
      // pointers must leave the lists before the owning one is dropped below.
      std::erase(behaviours_, static_cast<Behaviour*>(dynamic_cast<Behaviour*>(c)));
      phasesDirty_ = true;
      std::erase(pendingStart_, static_cast<Behaviour*>(dynamic_cast<Behaviour*>(c)));
      std::erase_if(go->components_, [c](const auto& p) { return p.get() == c; });
    }

    auto roots = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> dying;
    for (GameObject* root : roots)
      root->ForEachInHierarchy(true, [&](const GameObject* g) {
        dying.push_back(const_cast<GameObject*>(g));
        return true;
      });
    // OnDisable for everything that had OnEnable, then OnDestroy, as an unload does.
    for (GameObject* go : dying)
      for (auto& c : go->components_) {
        StopSequencesOf(c.get());
        if (c->onEnableCalled_) CallOnDisable(c.get());
      }
    for (GameObject* go : dying)
      for (auto& c : go->components_) {
        if (c->awoken_ && !c->destroyed_) c->OnDestroy();
        c->destroyed_ = true;
      }
    if (dying.empty()) continue;
    // These filters read the behaviours, so they run while the objects still exist.
    std::erase_if(behaviours_, [](Behaviour* b) { return b->destroyed(); });
    phasesDirty_ = true;
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->destroyed(); });
    for (GameObject* root : roots)
      if (Transform* p = root->transform_.parent()) p->DetachChild(&root->transform_);
    for (GameObject* go : dying) {
      go->transform_.parent_ = nullptr;
      go->transform_.children_.clear();
    }
    std::erase_if(objects_, [](const auto& go) { return go->destroyRequested_; });
  }
}

void World::DestroyScene(int scene) {
  // Only roots are queued; their descendants go with them, whatever scene they carry.
  for (auto& go : objects_)
    if (!go->transform_.parent() && go->scene_ == scene) RequestDestroy(go.get());
  FlushDestroyed();
}

const std::vector<Behaviour*>& World::SortedBehaviours() {
  if (behavioursDirty_) {
    std::stable_sort(behaviours_.begin(), behaviours_.end(),
                     [](const Behaviour* a, const Behaviour* b) { return RunsBefore(a, b); });
    behavioursDirty_ = false;
  }
  return behaviours_;
}

const std::vector<Behaviour*>& World::PhaseList(Phase phase) {
  if (behavioursDirty_ || phasesDirty_) {
    const auto& all = SortedBehaviours();
    // Each phase starts from the full sorted list and then loses the behaviours that skip it;
    // removal keeps the order.
    for (int p = 0; p < kPhases; ++p) phases_[p] = all;
    phasesDirty_ = false;
    for (int p = 0; p < kPhases; ++p) PrunePhase(static_cast<Phase>(p));
  }
  return phases_[phase];
}

void World::PrunePhase(Phase phase) {
  std::erase_if(phases_[phase], [phase](const Behaviour* b) {
    return b->destroyed() || (phase == kFixedUpdate && b->skipFixedUpdate_) ||
           (phase == kUpdate && b->skipUpdate_) || (phase == kLateUpdate && b->skipLateUpdate_);
  });
}

void World::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    // Start() may enable more behaviours; they form the next batch, after this one whatever their
    // execution order.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Behaviour* a, const Behaviour* b) { return RunsBefore(a, b); });
    for (Behaviour* b : batch) {
      // A behaviour disabled before its Start is queued again by its next OnEnable.
      if (b->started_ || b->destroyed() || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      b->Start();
    }
  }
}

}  // namespace overhill
