#pragma once
// How one simulated advertising network answers, read from the settings under "sdk.NAME" at
// every request, so that a script's "service NAME SETTING VALUE" takes effect at once:
//   fill         the network has adverts to give (false: loads fail with "No fill")
//   loadSeconds  how long a load takes
//   loadFails    loads fail with a network error even when there would be a fill
//   showFails    a show that was ready fails to open
//   rewards      a rewarded video watched to its end earns its reward
#include <string>

namespace overhill {

struct NetworkAnswers {
  bool fill = true;
  float loadSeconds = 0.5f;
  bool loadFails = false;
  bool showFails = false;
  bool rewards = true;

  static NetworkAnswers For(const std::string& network);
  // Whether a load now succeeds, and the error text when it does not.
  bool LoadSucceeds(std::string* error) const;
};

}  // namespace overhill
