/*
 * Carries out a line of script words by trying a registered verb first and a setting second. Verbs
 * are found by their first two words; a setting is changed only if it already exists, and it keeps
 * its type.
 */
#include "platform/sdk/ServiceScript.h"

#include <map>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace overhill {
namespace {

std::map<std::string, ServiceScript::Verb>& Verbs() {
  static std::map<std::string, ServiceScript::Verb> verbs;
  return verbs;
}

// The text as the type the setting already has.
bool SetSetting(const std::string& key, const std::string& value) {
  const Json* current = nullptr;
  try {
    current = &Settings::All();
    std::istringstream path(key);
    std::string part;
    while (std::getline(path, part, '.')) {
      // A key that leads nowhere is refused, so a misspelt name cannot create a new setting.
      if (!current->is_object() || !current->contains(part)) return false;
      current = &(*current)[part];
    }
  } catch (const std::exception&) {
    return false;
  }
  try {
    if (current->is_boolean()) {
      if (value != "true" && value != "false") return false;
      // An integer also passes is_number, so the integer case has to come before the general one
      // to keep such a setting whole.
      Settings::Set(key, value == "true");
    } else if (current->is_number_integer()) {
      Settings::Set(key, std::stoll(value));
    } else if (current->is_number()) {
      Settings::Set(key, std::stod(value));
    } else if (current->is_string()) {
      Settings::Set(key, value);
    } else {
      return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

void ServiceScript::RegisterVerb(const std::string& service, const std::string& verb, Verb run) {
  Verbs()[service + " " + verb] = std::move(run);
}

bool ServiceScript::Run(const std::string& words) {
  std::istringstream in(words);
  std::vector<std::string> parts;
  for (std::string w; in >> w;) parts.push_back(w);
  if (parts.size() < 2) return false;
  // A verb hides a setting of the same name, and its own result is returned as it is: when it
  // gives false, the setting is not tried.
  if (auto it = Verbs().find(parts[0] + " " + parts[1]); it != Verbs().end())
    return it->second({parts.begin() + 2, parts.end()});
  if (parts.size() == 3) {
    // The words "playgames report fail" give the key "sdk.playgames.report" and the value "fail".
    // Exactly three words are needed, so a value with a space in it is not accepted.
    const std::string key = "sdk." + parts[0] + "." + parts[1];
    if (SetSetting(key, parts[2])) {
      Log::Infof("service {}: {} = {}", parts[0], parts[1], parts[2]);
      return true;
    }
  }
  Log::Warningf("service: nothing answers '{}'", words);
  return false;
}

}  // namespace overhill
