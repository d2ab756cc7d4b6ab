/*
 * Keeps two lists of toasts: those on screen, which Current prunes whenever it is read, and a
 * history that grows until ResetStatics. Show appends to both, so each stays in order of arrival.
 */
#include "platform/sdk/DeviceToast.h"

#include "platform/engine/Frame.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace overhill {

namespace {
struct ToastState {
  std::vector<DeviceToast::Shown> shown;
  std::vector<std::string> history;
  bool hooked = false;
};

ToastState& S() {
  static ToastState state;
  if (!state.hooked) {
    state.hooked = true;
  }
  return state;
}
}  // namespace

void DeviceToast::Show(const std::string& text) {
  ToastState& s = S();
  Log::Infof("toast: {}", text);
  s.shown.push_back({text, Time::unscaledTime});
  s.history.push_back(text);
}

std::vector<DeviceToast::Shown> DeviceToast::Current() {
  ToastState& s = S();
  // The test is strict: a toast shown at 10.0 is still returned at 12.5 and dropped after that.
  std::erase_if(s.shown, [](const Shown& t) { return Time::unscaledTime - t.shownAt > kSeconds; });
  return s.shown;
}

const std::vector<std::string>& DeviceToast::History() { return S().history; }

void DeviceToast::ResetStatics() {
  ToastState& s = S();
  s.shown.clear();
  s.history.clear();
}

}  // namespace overhill
