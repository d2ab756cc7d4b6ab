#include "app/ProcessExit.h"
#include "app/Program.h"

int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__) || defined(__SANITIZE_ADDRESS__)
  // The browser's page outlives main; the sanitizers check the whole teardown for leaks.
  return overhill::RunProgram(argc, argv);
#else
  overhill::ProcessExit::ExpectQuickExit();
  overhill::ProcessExit::Finish(overhill::RunProgram(argc, argv));
#endif
}
