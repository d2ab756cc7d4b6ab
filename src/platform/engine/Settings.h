#pragma once
// What is neither scene nor level: hosts, the package identifier, network ids and keys, time
// limits. assets/settings.json holds every key with its default; a --settings file may set
// any of them, and an unknown key or a value of another type is an error that names it.
// Ids and keys are never logged.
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
};

}  // namespace overhill
