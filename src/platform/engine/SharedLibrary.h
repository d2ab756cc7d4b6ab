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

}  // namespace overhill
