#pragma once
// libcurl, loaded on the first fetch rather than when the program starts: curl and the TLS,
// Kerberos, LDAP and SSH libraries it pulls in are a third of the program's shared libraries,
// and mapping and relocating them took longer than the rest of the start before the first
// frame, while most runs (bundled feeds, headless play, tests) fetch nothing.
#include <curl/curl.h>

#include <string>

namespace overhill {

struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
  CURLU* (*url)() = nullptr;
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
  CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int) = nullptr;
  const char* (*url_strerror)(CURLUcode) = nullptr;
  void (*url_cleanup)(CURLU*) = nullptr;
  void (*free)(void*) = nullptr;

  // The library, loaded and initialised once for the process; null with why set when it
  // cannot be loaded (then every fetch fails with that reason).
  static const CurlLibrary* Get(std::string* why);
};

}  // namespace overhill
