#pragma once
// The script action `service NAME WORDS...` and the testers' way to tell a simulated service
// how to answer. `service NAME SETTING VALUE` sets the setting "sdk.NAME.SETTING" (the value
// read as the setting's own type); a service may also register verbs of its own
// (`service notifications open`).
#include <functional>
#include <string>
#include <vector>

namespace overhill {

class ServiceScript {
 public:
  using Verb = std::function<bool(const std::vector<std::string>& args)>;
  static void RegisterVerb(const std::string& service, const std::string& verb, Verb run);
  // Returns false, with a warning, when no service takes the words.
  static bool Run(const std::string& words);
};

}  // namespace overhill
