#pragma once
// Script actions that make a simulated service do something rather than answer another way:
// `service notifications open` touches the oldest notification in the tray. Settings are
// changed by ServiceSettings; a service registers its verbs here.
#include <functional>
#include <string>
#include <vector>

namespace overhill {

class ServiceVerbs {
 public:
  using Verb = std::function<bool(const std::vector<std::string>& args)>;
  static void Register(const std::string& service, const std::string& verb, Verb run);
  // Whether the words start with a registered service and verb.
  static bool Has(const std::string& words);
  static bool Run(const std::string& words);
};

}  // namespace overhill
