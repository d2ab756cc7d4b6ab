/*
 * Forwards identity queries to the owning object, which must already be set for them, and routes
 * enabling through the World.
 */
#include "Component.h"

#include "GameObject.h"
#include "World.h"

namespace overhill {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool on) {
  // Without an object there is only the flag to record; once attached, the World carries out the
  // change.
  if (!gameObject_) {
    enabled_ = on;
    return;
  }
  World::Get().SetEnabled(this, on);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

}  // namespace overhill
