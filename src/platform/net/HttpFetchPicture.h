#pragma once
// Fetch and decode in one wait:
//   PictureResult r = co_await HttpFetchPicture(url);
// ok only when the fetch succeeded and the body decoded as a PNG or JPEG.
#include <string>

#include "HttpFetch.h"
#include "Picture.h"

namespace overhill {

struct PictureResult {
  bool ok = false;
  std::string error;
  Picture picture;
};

class HttpFetchPicture {
 public:
  explicit HttpFetchPicture(std::string url) : fetch_(std::move(url)) {}

  bool await_ready() const { return false; }
  void await_suspend(Coroutine::Handle h) { fetch_.await_suspend(h); }
  PictureResult await_resume();

 private:
  HttpFetch fetch_;
};

}  // namespace overhill
