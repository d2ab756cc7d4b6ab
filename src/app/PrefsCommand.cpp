#include "app/Commands.h"

#include <cstdio>

namespace overhill {

int RunPrefsDump(const PrefsOptions&) { std::fprintf(stderr, "prefs: not ready\n"); return 2; }
int RunPrefsGet(const PrefsOptions&) { return 2; }
int RunPrefsSet(const PrefsOptions&) { return 2; }

}  // namespace overhill
