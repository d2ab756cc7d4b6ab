#pragma once
// Multicast events: handlers join with Add (which returns a token) and leave with Remove.
// Invoking calls a snapshot, so a handler may join or leave others while it runs.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace overhill {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
  }
  void Remove(EventToken token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  std::size_t Count() const { return handlers_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& [token, handler] : snapshot) {
      if (Contains(token)) handler(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  bool Contains(EventToken token) const {
    for (auto& h : handlers_)
      if (h.first == token) return true;
    return false;
  }
  std::vector<std::pair<EventToken, Handler>> handlers_;
  EventToken next_ = 1;
};

}  // namespace overhill
