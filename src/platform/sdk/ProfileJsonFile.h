#pragma once
// A simulated service's own file in the profile directory: read whole, written whole through a
// temporary file and a rename, so a killed process leaves the old file or the new one.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace overhill {

class ProfileJsonFile {
 public:
  // None when the file is missing. A file that does not parse is renamed aside (NAME.unreadable)
  // with a warning, and reads as missing; given `unreadable`, it is left where it is (a tool's
  // look at a profile changes nothing) and the reason is put there instead.
  static std::optional<nlohmann::ordered_json> Read(const std::string& dir, const std::string& name,
                                                    std::string* unreadable = nullptr);
  static bool Write(const std::string& dir, const std::string& name, const nlohmann::ordered_json& j);
};

}  // namespace overhill
