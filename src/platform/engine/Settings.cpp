#include "Settings.h"

#include <fstream>
#include <sstream>

namespace overhill {
namespace {

Json& Store() {
  static Json j = Json::object();
  return j;
}

// The settings as loaded, before any Set: what a reset goes back to.
Json& Loaded() {
  static Json j = Json::object();
  return j;
}

const char* TypeName(const Json& j) {
  if (j.is_boolean()) return "true or false";
  if (j.is_number_integer()) return "a whole number";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a text";
  if (j.is_array()) return "an array";
  if (j.is_object()) return "an object";
  return "null";
}

bool SameKind(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return !a.is_number_integer() || b.is_number_integer();
  return a.type() == b.type();
}

void Overlay(Json& base, const Json& over, const std::string& prefix) {
  for (auto& [key, value] : over.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    if (!base.contains(key)) throw SettingsError("unknown setting '" + path + "'");
    Json& target = base[key];
    if (!SameKind(target, value))
      throw SettingsError("setting '" + path + "' must be " + TypeName(target));
    if (target.is_object())
      Overlay(target, value, path);
    else
      target = value;
  }
}

Json ReadJson(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw SettingsError("cannot open settings file " + file);
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Json::parse(ss.str());
  } catch (const Json::parse_error& e) {
    throw SettingsError(file + " is not valid JSON: " + e.what());
  }
}

const Json* Find(const std::string& key) {
  const Json* at = &Store();
  std::size_t start = 0;
  while (true) {
    std::size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot - start);
    if (!at->is_object() || !at->contains(part)) return nullptr;
    at = &(*at)[part];
    if (dot == std::string::npos) return at;
    start = dot + 1;
  }
}

}  // namespace

void Settings::Load(const std::string& defaultsFile, const std::string& overlayFile) {
  Json overlay = overlayFile.empty() ? Json::object() : ReadJson(overlayFile);
  try {
    LoadJson(ReadJson(defaultsFile), overlay);
  } catch (const SettingsError& e) {
    throw SettingsError((overlayFile.empty() ? defaultsFile : overlayFile) + ": " + e.what());
  }
}

void Settings::LoadJson(Json defaults, const Json& overlay) {
  if (!defaults.is_object()) throw SettingsError("settings must be a JSON object");
  if (!overlay.is_object()) throw SettingsError("settings must be a JSON object");
  defaults.erase("version");
  Json over = overlay;
  over.erase("version");
  Overlay(defaults, over, "");
  Loaded() = defaults;
  Store() = std::move(defaults);
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  const Json* j = Find(key);
  return j && j->is_string() ? j->get<std::string>() : fallback;
}
long long Settings::GetInt(const std::string& key, long long fallback) {
  const Json* j = Find(key);
  return j && j->is_number() ? j->get<long long>() : fallback;
}
double Settings::GetDouble(const std::string& key, double fallback) {
  const Json* j = Find(key);
  return j && j->is_number() ? j->get<double>() : fallback;
}
bool Settings::GetBool(const std::string& key, bool fallback) {
  const Json* j = Find(key);
  return j && j->is_boolean() ? j->get<bool>() : fallback;
}
const Json& Settings::All() { return Store(); }

void Settings::Set(const std::string& key, Json value) {
  Json over = Json::object();
  Json* at = &over;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot - start);
    if (dot == std::string::npos) {
      (*at)[part] = std::move(value);
      break;
    }
    at = &(*at)[part];
    start = dot + 1;
  }
  Overlay(Store(), over, "");
}

void Settings::ResetStatics() { Store() = Loaded(); }

}  // namespace overhill
