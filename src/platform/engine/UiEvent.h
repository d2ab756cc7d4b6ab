#pragma once
// An event a widget raises (a click, a pointer down): the operations bound to it in the scene
// file, then the listeners added at run time.
//   "onClick": [{"target": "Canvas/Handler", "method": "ShowPage", "arg": 4}]
// "component" may name the type when the target carries several with that operation.
#include <functional>
#include <string>
#include <vector>

#include "Event.h"
#include "Fields.h"

namespace overhill {

class UiEvent {
 public:
  void Invoke() const;
  EventToken AddListener(std::function<void()> f) { return runtime_.Add(std::move(f)); }
  void RemoveListener(EventToken token) { runtime_.Remove(token); }
  void RemoveAllListeners() { runtime_.Clear(); }
  // A bound operation, as the loader or a test sets it up.
  void AddPersistent(std::string label, std::function<void()> call) {
    persistent_.push_back({std::move(label), std::move(call)});
  }
  std::size_t PersistentCount() const { return persistent_.size(); }
  const std::string& PersistentLabel(std::size_t i) const { return persistent_[i].label; }

 private:
  struct Bound {
    std::string label;  // "Target.Method", for messages
    std::function<void()> call;
  };
  std::vector<Bound> persistent_;
  Event<> runtime_;
};

template <>
struct FieldCodec<UiEvent> {
  static void Read(const Json& j, UiEvent& v, FieldContext& ctx);
};

}  // namespace overhill
