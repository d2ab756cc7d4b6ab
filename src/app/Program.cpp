#include "app/Program.h"

namespace overhill {

int RunProgram(int, char**) { return 0; }

}  // namespace overhill
