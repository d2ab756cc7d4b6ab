#pragma once
// Named stretches of a frame's work, added up over the frame, for the window loop's frame log
// (OVERHILL_FRAME_LOG): what a slow frame spent its time on. Off unless the log is on, when a
// timer costs one flag test.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace overhill {

class FrameTimers {
 public:
  static void Enable(bool on);
  static bool enabled() { return on_; }

  // Times its own life under name (a literal: it is kept as given).
  class Scope {
   public:
    explicit Scope(const char* name) : name_(on_ ? name : nullptr) {
      if (name_) start_ = std::chrono::steady_clock::now();
    }
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const char* name_;
    std::chrono::steady_clock::time_point start_;
  };

  static void Add(const char* name, double ms);
  // This frame's stretches of at least minMs, as "name=ms" separated by spaces (spaces in a
  // name become underscores), in the order they first ran; then every stretch is cleared.
  static std::string TakeLine(double minMs);

 private:
  static inline bool on_ = false;
};

}  // namespace overhill
