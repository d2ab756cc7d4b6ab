/*
 * Decodes a finished fetch's body, or passes on its error.
 */
#include "HttpFetchPicture.h"

namespace overhill {

PictureResult HttpFetchPicture::await_resume() {
  HttpResult fetched = fetch_.await_resume();
  PictureResult r;
  if (!fetched.ok) {
    r.error = fetched.error;
    return r;
  }
  r.picture = Picture::Decode(fetched.body, &r.error);
  // An empty picture counts as a failure.
  r.ok = !r.picture.empty();
  return r;
}

}  // namespace overhill
