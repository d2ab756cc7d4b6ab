#pragma once
// A shared library the program opens itself, when first needed, rather than one the loader maps
// at start; its functions are looked up by name. The first thing missing (the library or one of
// its functions) is kept as the reason it cannot be used. It stays loaded for the life of the
// process.
#include <string>

namespace overhill {

class SharedLibrary {
 public:
  // soname: the one the build was made against, the ABI the caller's declarations are for;
  // shownName: what an error calls the library.
  SharedLibrary(const char* soname, const char* shownName);

  template <typename F>
  void Find(const char* symbol, F& function) {
    function = reinterpret_cast<F>(Lookup(symbol));
  }

  // Empty while the library and every function asked for were found.
  const std::string& error() const { return error_; }

 private:
  void* Lookup(const char* symbol);

  void* handle_ = nullptr;
  std::string shownName_;
  std::string error_;
};

// The functions a library's loader filled in, or why they cannot be used.
template <typename Functions>
struct LoadedFunctions {
  Functions functions;
  std::string error;  // empty when every function was found

  // The functions, or null with the reason in *why.
  const Functions* Get(std::string* why) const {
    if (error.empty()) return &functions;
    if (why) *why = error;
    return nullptr;
  }
};

}  // namespace overhill
