// The browser's form of the program: the page always starts the game the same way
// (`play --profile DIR`, web/index.html), so it carries no command-line parser and none of the
// desktop's other commands.
#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "app/Program.h"

namespace overhill {

int RunProgram(int argc, char** argv) {
  PlayOptions play;
  int i = 1;
  if (i < argc && std::string(argv[i]) == "play") ++i;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--profile" && i + 1 < argc) {
      play.common.profileDir = argv[++i];
      continue;
    }
    std::fprintf(stderr, "overhill: the browser build takes only play --profile DIR (not %s)\n",
                 arg.c_str());
    return 2;
  }
  return RunPlay(play);
}

}  // namespace overhill
