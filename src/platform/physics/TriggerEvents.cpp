/*
 * Collects sensor contacts while Box2D steps and hands them to behaviours afterwards. BeginContact
 * and EndContact keep a count per collider pair, and a count leaving zero queues one entry.
 * Deliver must run after the step, since handlers are free to change the world, which Box2D
 * forbids inside its callbacks.
 */
#include "TriggerEvents.h"

#include "Collider2D.h"
#include "Rigidbody2D.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace overhill {
namespace {

// Tells the behaviours of the collider's object, and of its body's object when that is
// another one, that `other` came in.
void TellEntered(Collider2D* self, Collider2D* other) {
  std::vector<GameObject*> targets{self->gameObject()};
  if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
    targets.push_back(rb->gameObject());
  const Ref<Collider2D> otherRef(other);
  for (GameObject* go : targets)
    for (Behaviour* b : go->GetComponents<Behaviour>()) {
      // Tested before each handler, because the one before may have destroyed the collider.
      if (!otherRef) return;  // an earlier handler destroyed it
      if (b->isActiveAndEnabled()) b->OnTriggerEnter2D(other);
    }
}

}  // namespace

bool TriggerEvents::Colliders(b2Contact* contact, Collider2D*& a, Collider2D*& b) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // One sensor is enough; contacts between two solid fixtures are ignored.
  if (!fa->IsSensor() && !fb->IsSensor()) return false;
  a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
  b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
  return a && b && a != b;
}

TriggerEvents::Key TriggerEvents::KeyOf(const Collider2D* a, const Collider2D* b) {
  // Ordered by address, so a pair has one count whichever fixture Box2D calls A.
  return a < b ? Key(a, b) : Key(b, a);
}

void TriggerEvents::BeginContact(b2Contact* contact) {
  Collider2D *a = nullptr, *b = nullptr;
  if (!Colliders(contact, a, b)) return;
  // Touching three edges of a chain counts to 3 but queues one entry; another needs the count back
  // at zero first.
  if (touching_[KeyOf(a, b)]++ == 0) entered_.emplace_back(Ref<Collider2D>(a), Ref<Collider2D>(b));
}

void TriggerEvents::EndContact(b2Contact* contact) {
  Collider2D *a = nullptr, *b = nullptr;
  if (!Colliders(contact, a, b)) return;
  auto it = touching_.find(KeyOf(a, b));
  // A pair with no count, as after Clear, is ignored. An entry already queued stays queued even if
  // the contact ends.
  if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

void TriggerEvents::Deliver() {
  // Taken out first, so the loop does not walk a list that handlers could cause to grow.
  auto entered = std::move(entered_);
  entered_.clear();
  for (auto& [a, b] : entered) {
    if (a && b) TellEntered(a.get(), b.get());
    // Checked again, since the first side's handlers may have destroyed either collider.
    if (a && b) TellEntered(b.get(), a.get());
  }
}

void TriggerEvents::Clear() {
  touching_.clear();
  entered_.clear();
}

}  // namespace overhill
