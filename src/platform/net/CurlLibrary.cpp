#include "CurlLibrary.h"

#include "platform/engine/SharedLibrary.h"

namespace overhill {
namespace {

using Loaded = LoadedFunctions<CurlLibrary>;

Loaded Load() {
  // The soname the build was made against on Debian: the ABI these declarations are for.
  SharedLibrary library("libcurl.so.4", "libcurl");
  Loaded out;
  CurlLibrary& c = out.functions;
  library.Find("curl_global_init", c.global_init);
  library.Find("curl_easy_init", c.easy_init);
  library.Find("curl_easy_setopt", c.easy_setopt);
  library.Find("curl_easy_getinfo", c.easy_getinfo);
  library.Find("curl_easy_strerror", c.easy_strerror);
  library.Find("curl_easy_cleanup", c.easy_cleanup);
  library.Find("curl_multi_init", c.multi_init);
  library.Find("curl_multi_add_handle", c.multi_add_handle);
  library.Find("curl_multi_remove_handle", c.multi_remove_handle);
  library.Find("curl_multi_perform", c.multi_perform);
  library.Find("curl_multi_info_read", c.multi_info_read);
  library.Find("curl_multi_cleanup", c.multi_cleanup);
  library.Find("curl_url", c.url);
  library.Find("curl_url_set", c.url_set);
  library.Find("curl_url_get", c.url_get);
  library.Find("curl_url_strerror", c.url_strerror);
  library.Find("curl_url_cleanup", c.url_cleanup);
  library.Find("curl_free", c.free);
  out.error = library.error();
  // Once, before any other call and while only the main thread uses curl.
  if (out.error.empty() && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    out.error = "libcurl did not initialise";
  return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
  static const Loaded loaded = Load();
  return loaded.Get(why);
}

}  // namespace overhill
