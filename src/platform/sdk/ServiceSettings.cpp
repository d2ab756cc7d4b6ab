/*
 * Changes one existing setting from a line of words, in the order split, look up, parse, set. The
 * current value decides how the new text is read, and nothing is changed unless every step
 * succeeds. A caller that does not need the reason for a refusal may pass null.
 */
#include "platform/sdk/ServiceSettings.h"

#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace overhill {

namespace {

// The current value of a dotted key, or null.
const Json* Find(const std::string& dotted) {
  const Json* node = &Settings::All();
  std::stringstream parts(dotted);
  std::string part;
  while (std::getline(parts, part, '.')) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

bool Parse(const Json& current, const std::string& text, Json& out) {
  if (current.is_boolean()) {
    if (text == "true" || text == "on" || text == "1") out = true;
    else if (text == "false" || text == "off" || text == "0") out = false;
    else return false;
    return true;
  }
  if (current.is_number()) {
    try {
      std::size_t used = 0;
      if (current.is_number_integer()) {
        long long v = std::stoll(text, &used);
        out = v;
      } else {
        double v = std::stod(text, &used);
        out = v;
      }
      // The whole text must be used up. For an integer setting "2.5" is refused, because reading
      // stops at the point with 1 of 3 characters used; "12abc" stops after 2 of 5.
      return used == text.size();
    } catch (...) {
      // Reached when the text does not begin with a number or the number is too large for its
      // type.
      return false;
    }
  }
  if (current.is_string()) {
    out = text;
    return true;
  }
  return false;
}

}  // namespace

bool ServiceSettings::Apply(const std::string& words, std::string* why) {
  std::stringstream in(words);
  std::string name, setting, value;
  in >> name >> setting;
  // The value is the rest of the line, so a text may contain spaces. Spaces at the end are kept
  // too, and make a number or a true/false value fail to parse.
  std::getline(in >> std::ws, value);
  if (name.empty() || setting.empty() || value.empty()) {
    if (why) *why = "expected: service NAME SETTING VALUE";
    return false;
  }
  const std::string key = "sdk." + name + "." + setting;
  const Json* current = Find(key);
  // Only single values can be set: a key that stops at a group, such as a service's whole block,
  // counts as no setting.
  if (!current || current->is_object() || current->is_array()) {
    if (why) *why = "no setting " + key;
    return false;
  }
  Json parsed;
  if (!Parse(*current, value, parsed)) {
    if (why) *why = "'" + value + "' is not a value for " + key;
    return false;
  }
  try {
    Settings::Set(key, parsed);
  } catch (const std::exception& e) {
    if (why) *why = e.what();
    return false;
  }
  // Ids and keys are never shown; the answers a tester changes are plain behaviour.
  if (parsed.is_string()) Log::Infof("service {}: {} changed", name, setting);
  else Log::Infof("service {}: {} is now {}", name, setting, parsed.dump());
  return true;
}

}  // namespace overhill
