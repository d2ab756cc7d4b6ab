#pragma once
// Device ids and tokens in log lines: all but the last four characters masked, so a log can be
// shared without handing out the player's identity.
#include <string>

namespace overhill {

inline std::string MaskedId(const std::string& id) {
  if (id.empty()) return "(none)";
  if (id.size() <= 4) return std::string(id.size(), '*');
  return std::string(id.size() - 4, '*') + id.substr(id.size() - 4);
}

}  // namespace overhill
