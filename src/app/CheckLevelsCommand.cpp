#include "app/Commands.h"

#include <cstdio>

namespace overhill {

int RunCheckLevels(const CheckOptions&) {
  std::fprintf(stderr, "check levels: no levels yet\n");
  return 2;
}

}  // namespace overhill
