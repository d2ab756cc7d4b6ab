/*
 * Maps a pair of words to a function and runs it with the words that follow. Has tells whether a
 * verb exists, which the result of Run cannot, since Run gives false both for an unknown verb and
 * for one that fails.
 */
#include "platform/sdk/ServiceVerbs.h"

#include <map>
#include <sstream>

namespace overhill {
namespace {

std::map<std::string, ServiceVerbs::Verb>& Verbs() {
  static std::map<std::string, ServiceVerbs::Verb> verbs;
  return verbs;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> parts;
  for (std::string w; in >> w;) parts.push_back(w);
  return parts;
}

}  // namespace

void ServiceVerbs::Register(const std::string& service, const std::string& verb, Verb run) {
  // Registering the same pair again replaces the earlier function. Neither name may contain a
  // space, as Run splits its text there and would never find the pair.
  Verbs()[service + " " + verb] = std::move(run);
}

bool ServiceVerbs::Has(const std::string& words) {
  const auto parts = Words(words);
  return parts.size() >= 2 && Verbs().count(parts[0] + " " + parts[1]) > 0;
}

bool ServiceVerbs::Run(const std::string& words) {
  const auto parts = Words(words);
  if (parts.size() < 2) return false;
  auto it = Verbs().find(parts[0] + " " + parts[1]);
  if (it == Verbs().end()) return false;
  return it->second({parts.begin() + 2, parts.end()});
}

}  // namespace overhill
