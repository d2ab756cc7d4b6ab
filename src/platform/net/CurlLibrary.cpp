#include "CurlLibrary.h"

#include <dlfcn.h>

namespace overhill {
namespace {

struct Loaded {
  CurlLibrary library;
  std::string error;  // empty when every function was found
};

template <typename F>
bool Find(void* handle, const char* name, F& function, std::string& error) {
  function = reinterpret_cast<F>(dlsym(handle, name));
  if (!function && error.empty()) error = std::string("libcurl has no ") + name;
  return function != nullptr;
}

Loaded Load() {
  Loaded out;
  // The soname the build was linked against on Debian: the ABI these declarations are for.
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    out.error = std::string("libcurl could not be loaded: ") + (why ? why : "not found");
    return out;
  }
  CurlLibrary& c = out.library;
  std::string& e = out.error;
  Find(handle, "curl_global_init", c.global_init, e);
  Find(handle, "curl_easy_init", c.easy_init, e);
  Find(handle, "curl_easy_setopt", c.easy_setopt, e);
  Find(handle, "curl_easy_getinfo", c.easy_getinfo, e);
  Find(handle, "curl_easy_strerror", c.easy_strerror, e);
  Find(handle, "curl_easy_cleanup", c.easy_cleanup, e);
  Find(handle, "curl_multi_init", c.multi_init, e);
  Find(handle, "curl_multi_add_handle", c.multi_add_handle, e);
  Find(handle, "curl_multi_remove_handle", c.multi_remove_handle, e);
  Find(handle, "curl_multi_perform", c.multi_perform, e);
  Find(handle, "curl_multi_info_read", c.multi_info_read, e);
  Find(handle, "curl_multi_cleanup", c.multi_cleanup, e);
  Find(handle, "curl_url", c.url, e);
  Find(handle, "curl_url_set", c.url_set, e);
  Find(handle, "curl_url_get", c.url_get, e);
  Find(handle, "curl_url_strerror", c.url_strerror, e);
  Find(handle, "curl_url_cleanup", c.url_cleanup, e);
  Find(handle, "curl_free", c.free, e);
  // Once, before any other call and while only the main thread uses curl.
  if (e.empty() && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) e = "libcurl did not initialise";
  return out;  // the library stays loaded for the life of the process
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
  static const Loaded loaded = Load();
  if (!loaded.error.empty()) {
    if (why) *why = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace overhill
