// The browser build has no sockets to listen on: its feeds come from the page's own origin.
#include <cstdio>

#include "app/FeedsServe.h"

namespace overhill {

int FeedsServe::Run(const FeedsServeOptions&) {
  std::fprintf(stderr, "overhill: the browser build serves no feeds; run `overhill feeds serve` on the desktop\n");
  return 2;
}

}  // namespace overhill
