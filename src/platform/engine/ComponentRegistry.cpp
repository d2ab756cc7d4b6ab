/*
 * Holds the single registry and builds components by type name, returning null for a name nobody
 * registered.
 */
#include "ComponentRegistry.h"

namespace overhill {

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace overhill
