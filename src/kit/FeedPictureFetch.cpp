/*
 * Pairs a feed fetch with the decoding of its picture, starting the decoding as soon as a body is
 * in hand and passing both on to the caller.
 */
#include "kit/FeedPictureFetch.h"

namespace overhill {

Picture FeedPicture::Take(std::string* why) {
  if (!decoding) return Picture::Decode(fetched.body, why);
  Picture picture = decoding->Take(why);
  decoding.reset();
  return picture;
}

void FeedPictureFetch::await_suspend(Coroutine::Handle h) {
  fetch_.await_suspend(h);
  // Has to follow the fetch's await_suspend, which fills the bundled answer read here.
  if (const HttpResult* read = fetch_.bundledAnswer(); read && read->ok) decoding_.emplace(read->body);
}

FeedPicture FeedPictureFetch::await_resume() {
  FeedPicture got;
  got.fetched = fetch_.await_resume();
  got.decoding = std::move(decoding_);
  // A moved-from optional still counts as engaged, so it is emptied explicitly.
  decoding_.reset();
  return got;
}

}  // namespace overhill
