#pragma once
// Weak handles to engine objects. A Ref reads as none once its object is destroyed, so
// "if the instance exists" is always safe, across scene loads too.
#include <memory>
#include <type_traits>

namespace overhill {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // T must derive from std::enable_shared_from_this (Component and GameObject do).
  Ref(T* p) {  // NOLINT: implicit, as assigning a pointer is what components do
    if (p) {
      weak_ = std::static_pointer_cast<T>(p->shared_from_this());
      raw_ = p;
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return weak_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    weak_.reset();
    raw_ = nullptr;
  }

 private:
  std::weak_ptr<T> weak_;
  T* raw_ = nullptr;
};

}  // namespace overhill
