#pragma once
// The store as a tester's command line sees it: dump every key, read one, write one. Each call
// opens the profile's store and closes it again. A missing store reads as empty and is made by
// the first Set; a damaged one is left as it is and reported by throwing PrefsError. Reading
// works while a game runs on the profile (it shows what the game has saved); Set throws
// ProfileInUse then, since the game would write its own values over the new one.
#include <optional>
#include <string>

#include "PlayerPrefs.h"
#include "PrefsError.h"

namespace overhill {

class PrefsTool {
 public:
  // {"path": FILE, "prefs": {KEY: {"kind": "int"|"string", "value": V[, "decoded": [...]]}}}
  // ordered by key; a string that holds a stored boolean array gets its elements under
  // "decoded".
  static std::string DumpJson(const std::string& profileDir);
  // The entry, or nothing when the key is absent.
  static std::optional<PrefEntry> Get(const std::string& profileDir, const std::string& key);
  // An Int value must be a whole number in the 32-bit range; false (with error set) otherwise.
  static bool Set(const std::string& profileDir, const std::string& key, const std::string& value,
                  PrefKind kind, std::string* error = nullptr);
};

}  // namespace overhill
