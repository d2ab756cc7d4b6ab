/*
 * Binds every symbol on opening (RTLD_NOW), so a library with unresolved references fails in the
 * constructor; each lookup after that gives null and the first error stays.
 */
#include "platform/engine/SharedLibrary.h"

#include <dlfcn.h>

namespace overhill {

SharedLibrary::SharedLibrary(const char* soname, const char* shownName) : shownName_(shownName) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = shownName_ + " could not be loaded: " + (why ? why : "not found");
  }
}

void* SharedLibrary::Lookup(const char* symbol) {
  if (!handle_) return nullptr;
  void* function = dlsym(handle_, symbol);
  if (!function && error_.empty()) error_ = shownName_ + " has no " + symbol;
  return function;
}

}  // namespace overhill
