/*
 * Ends the process after flushing stdio, skipping the normal teardown only when that is allowed.
 */
#include "app/ProcessExit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/store/PlayerPrefs.h"

namespace overhill {

void ProcessExit::Finish(int code) {
  std::fflush(nullptr);
  if (quickExit_ && !PlayerPrefs::isOpen()) std::_Exit(code);
  std::exit(code);
}

}  // namespace overhill
