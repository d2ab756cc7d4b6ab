#pragma once
// A component lives on a GameObject and takes part in its lifecycle. Behaviours (Behaviour.h)
// add the per-frame steps, timed sequences and delayed calls; platform components such as
// bodies, colliders and renderers are plain components.
#include <memory>
#include <string>
#include <type_traits>

#include "Ref.h"

namespace overhill {

class GameObject;
class Transform;
class Fields;
class Collider2D;
class Behaviour;
template <typename T>
std::shared_ptr<T> MakeComponent();

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  // The type's name as scene files write it.
  virtual const char* TypeName() const = 0;
  // Editor fields and button-bindable operations, declared once (Fields.h).
  virtual void Visit(Fields&) {}
  // Behaviours of a lower number run first in a scene load and in every frame.
  virtual int ExecutionOrder() const { return 0; }

  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Components that can be switched off (behaviours, colliders, renderers, canvases ...).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Engine state, readable by tests.
  bool awoken() const { return awoken_; }
  bool hadOnEnable() const { return onEnableCalled_; }
  bool destroyed() const { return destroyed_; }
  long long sequence() const { return sequence_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  friend class Frame;
  template <typename T>
  friend std::shared_ptr<T> MakeComponent();
  // Which per-frame steps a behaviour's class leaves as Behaviour's own, known from its type
  // when it is made, so the frame never walks them, even for behaviours that have not run
  // (on inactive objects). A step declared anywhere below Behaviour counts as overridden.
  template <typename T>
  void NoteInheritedSteps() {
    using Step = void (Behaviour::*)();
    if constexpr (requires { &T::Update; }) skipUpdate_ = std::is_same_v<decltype(&T::Update), Step>;
    if constexpr (requires { &T::FixedUpdate; })
      skipFixedUpdate_ = std::is_same_v<decltype(&T::FixedUpdate), Step>;
    if constexpr (requires { &T::LateUpdate; })
      skipLateUpdate_ = std::is_same_v<decltype(&T::LateUpdate), Step>;
  }
  // The flags the frame reads for every behaviour come first, next to the vtable pointer, so
  // that one cache line serves the check and the call.
  bool onEnableCalled_ = false;
  bool started_ = false;          // behaviours: Start has run
  bool skipUpdate_ = false;       // behaviours: the step is not overridden
  bool skipFixedUpdate_ = false;
  bool skipLateUpdate_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool destroyed_ = false;
  GameObject* gameObject_ = nullptr;
  long long sequence_ = 0;  // creation order, the "scene order" tie-break
};

// Declares the type name a scene file uses for the class.
#define OVERHILL_COMPONENT(ClassName)                          \
 public:                                                       \
  static constexpr const char* kTypeName = #ClassName;         \
  const char* TypeName() const override { return kTypeName; } \
                                                               \
 private:

}  // namespace overhill
