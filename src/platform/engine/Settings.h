#pragma once
// What is neither scene nor level: hosts, the package identifier, network ids and keys, time
// limits. assets/settings.json holds every key with its default; a --settings file may set
// any of them, and an unknown key, a value of another type or one outside the key's range is
// an error that names it. Ids and keys are never logged.
//
// A setting declares its valid values beside its default, in assets/settings.json:
//
//   "timeoutSeconds": {"default": 30, "min": 1, "max": 600},     // numbers: inclusive bounds
//   "answer": {"default": "fill", "oneOf": ["fill", "nofill"]},  // any type: a list
//   "host": {"default": "", "pattern": "(https://.+)?"},         // texts: the whole text matches
//
// An object is such a declaration when it has "default" and at least one of "min", "max",
// "oneOf", "pattern", and nothing else; the setting reads as its default. Every number and
// text in the defaults has a range (a test holds the file to it); true/false needs none.
#include <stdexcept>
#include <string>

#include "Fields.h"

namespace overhill {

struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  // Reads the defaults, then lays the overlay over them (an empty path: none).
  static void Load(const std::string& defaultsFile, const std::string& overlayFile);
  static void LoadJson(Json defaults, const Json& overlay);
  // Dotted paths reach into objects: "net.connectTimeoutSeconds".
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static long long GetInt(const std::string& key, long long fallback = 0);
  static double GetDouble(const std::string& key, double fallback = 0);
  static bool GetBool(const std::string& key, bool fallback = false);
  static const Json& All();
  // Sets one value (tests, command-line flags), with the same type rule.
  static void Set(const std::string& key, Json value);
  // Back to the settings as last loaded: values Set since then are dropped.
  static void ResetStatics();
  // The deepest nesting a settings file may have.
  static constexpr int kMaxDepth = 32;
};

}  // namespace overhill
