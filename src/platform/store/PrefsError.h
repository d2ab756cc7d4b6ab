#pragma once
#include <stdexcept>

namespace overhill {

// A store file that cannot be opened, read or written: a platform fault, not a game error.
struct PrefsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace overhill
