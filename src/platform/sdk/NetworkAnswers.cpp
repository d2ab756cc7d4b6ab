/*
 * Takes a snapshot of one network's settings, keeping the struct's defaults for values not set,
 * and turns it into a load's outcome.
 */
#include "platform/sdk/NetworkAnswers.h"

#include "platform/engine/Settings.h"

namespace overhill {

NetworkAnswers NetworkAnswers::For(const std::string& network) {
  const std::string base = "sdk." + network + ".";
  NetworkAnswers a;
  a.fill = Settings::GetBool(base + "fill", a.fill);
  a.loadSeconds = static_cast<float>(Settings::GetDouble(base + "loadSeconds", a.loadSeconds));
  // Written as a negation so that NaN, as well as a negative number, becomes 0.
  if (!(a.loadSeconds >= 0)) a.loadSeconds = 0;
  a.loadFails = Settings::GetBool(base + "loadFails", a.loadFails);
  a.showFails = Settings::GetBool(base + "showFails", a.showFails);
  a.rewards = Settings::GetBool(base + "rewards", a.rewards);
  return a;
}

bool NetworkAnswers::LoadSucceeds(std::string* error) const {
  // Checked before fill, so with both set the error is "Network error".
  if (loadFails) {
    if (error) *error = "Network error";
    return false;
  }
  if (!fill) {
    if (error) *error = "No fill";
    return false;
  }
  return true;
}

}  // namespace overhill
