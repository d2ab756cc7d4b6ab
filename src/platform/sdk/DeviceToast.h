#pragma once
// The phone's short toast messages: each shows for a few seconds near the bottom of the
// screen, newer ones above older ones. The toast overlay draws them; every toast is also
// logged, so scripts and tests can follow them.
#include <string>
#include <vector>

namespace overhill {

class DeviceToast {
 public:
  static constexpr float kSeconds = 2.5f;  // how long one stays, in real seconds

  struct Shown {
    std::string text;
    double shownAt = 0;  // real seconds
  };

  static void Show(const std::string& text);
  // The toasts still on screen, oldest first.
  static std::vector<Shown> Current();
  // Every toast since the process state was reset, in order (tests, tools).
  static const std::vector<std::string>& History();
  static void ResetStatics();
};

}  // namespace overhill
