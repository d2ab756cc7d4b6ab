#pragma once
// Maps the type names scene files use to the classes that build them.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Component.h"
#include "ComponentPool.h"
#include "Statics.h"

namespace overhill {

class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;
  static ComponentRegistry& Get();

  // A component class with static members has its ResetStatics registered with it.
  template <typename T>
  void Register() {
    factories_[T::kTypeName] = [] { return std::shared_ptr<Component>(MakeComponent<T>()); };
    if constexpr (HasResetStatics<T>) Statics::Register<T>();
  }
  std::shared_ptr<Component> Create(const std::string& typeName) const;
  bool Has(const std::string& typeName) const { return factories_.count(typeName) > 0; }

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace overhill
