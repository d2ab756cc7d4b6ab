#include "DefaultProfileDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace overhill {
namespace {

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

std::string DefaultProfileDir() {
  // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
    return (std::filesystem::path(data) / "overhill").string();
  return (std::filesystem::path(HomeDir()) / ".local" / "share" / "overhill").string();
}

}  // namespace overhill
