#pragma once
// Components live in slabs of like-sized blocks instead of scattered heap allocations, so the
// frame's walk over thousands of behaviours stays in cache. Memory of freed components is
// reused for new ones of the same size class; slabs are never returned while the process runs.
#include <cstddef>
#include <memory>

namespace overhill {

class ComponentPool {
 public:
  static void* Allocate(std::size_t bytes);
  static void Free(void* p, std::size_t bytes);
};

template <typename T>
struct ComponentAllocator {
  using value_type = T;
  ComponentAllocator() = default;
  template <typename U>
  ComponentAllocator(const ComponentAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(ComponentPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { ComponentPool::Free(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const ComponentAllocator<U>&) const { return true; }
};

template <typename T>
std::shared_ptr<T> MakeComponent() {
  std::shared_ptr<T> c = std::allocate_shared<T>(ComponentAllocator<T>());
  c->template NoteInheritedSteps<T>();
  return c;
}

}  // namespace overhill
