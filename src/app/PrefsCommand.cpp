/*
 * Runs the prefs dump, get and set commands on one profile's store and turns each outcome into an
 * exit code. Each command finds the profile folder and calls PrefsTool inside Guarded; results go
 * to stdout and reasons to stderr. 0 means done, 1 that get found no such key, 2 an error.
 */
#include <cstdio>
#include <exception>

#include "app/Commands.h"
#include "platform/engine/Log.h"
#include "platform/store/DefaultProfileDir.h"
#include "platform/store/PrefsTool.h"

namespace overhill {
namespace {

std::string ProfileOf(const PrefsOptions& o) {
  return o.profileDir.empty() ? DefaultProfileDir() : o.profileDir;
}

// A tester's tool: the store's own log lines stay out of the printed result.
template <typename F>
int Guarded(F&& run) {
  // Nothing here turns it back on: the process is expected to end with the command.
  Log::SetStderr(false);
  try {
    return run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "overhill prefs: %s\n", e.what());
    return 2;
  }
}

}  // namespace

int RunPrefsDump(const PrefsOptions& o) {
  return Guarded([&] {
    std::printf("%s\n", PrefsTool::DumpJson(ProfileOf(o)).c_str());
    return 0;
  });
}

int RunPrefsGet(const PrefsOptions& o) {
  return Guarded([&] {
    auto entry = PrefsTool::Get(ProfileOf(o), o.key);
    if (!entry) {
      std::fprintf(stderr, "overhill prefs: no key '%s'\n", o.key.c_str());
      // Not 2, so that a script can tell an absent key from a failure.
      return 1;
    }
    if (entry->kind == PrefKind::Int)
      std::printf("%lld\n", entry->intValue);
    else
      std::printf("%s\n", entry->stringValue.c_str());
    return 0;
  });
}

int RunPrefsSet(const PrefsOptions& o) {
  return Guarded([&] {
    std::string error;
    if (!PrefsTool::Set(ProfileOf(o), o.key, o.value, o.asInt ? PrefKind::Int : PrefKind::String,
                        &error)) {
      std::fprintf(stderr, "overhill prefs: %s\n", error.c_str());
      return 2;
    }
    return 0;
  });
}

}  // namespace overhill
