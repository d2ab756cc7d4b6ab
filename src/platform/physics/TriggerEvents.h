#pragma once
// Trigger entries: Box2D reports sensor contacts as they begin and end during a step; this
// counts them per collider pair (a pair can touch through several edges of a chain) and, after
// the step, tells the behaviours of both objects once per entry.
#include <box2d/box2d.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace overhill {

class Collider2D;

class TriggerEvents : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // OnTriggerEnter2D for the entries of the last step, on both sides.
  void Deliver();
  void Clear();

 private:
  using Key = std::pair<const Collider2D*, const Collider2D*>;
  static bool Colliders(b2Contact* contact, Collider2D*& a, Collider2D*& b);
  static Key KeyOf(const Collider2D* a, const Collider2D* b);

  std::map<Key, int> touching_;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered_;
};

}  // namespace overhill
