#pragma once
// A feed's picture fetched and decoded in one wait:
//   FeedPicture got = co_await FeedPictureFetch(address);
//   Picture picture = got.Take(&why);
// It answers in the frame FeedFetch would. A bundled picture, read when the wait begins,
// decodes meanwhile on a thread of its own, so that the frames in between do not carry its
// decoding; a fetched one decodes when taken.
#include <optional>
#include <string>

#include "kit/FeedFetch.h"
#include "platform/net/PictureDecoding.h"

namespace overhill {

struct FeedPicture {
  HttpResult fetched;
  std::optional<PictureDecoding> decoding;  // a bundled picture's, under way
  // The body's picture, once: what Picture::Decode(fetched.body, why) gives, its log line too.
  Picture Take(std::string* why);
};

class FeedPictureFetch {
 public:
  explicit FeedPictureFetch(std::string address) : fetch_(std::move(address)) {}
  FeedPictureFetch(const FeedPictureFetch&) = delete;
  FeedPictureFetch& operator=(const FeedPictureFetch&) = delete;

  bool await_ready() const { return false; }
  void await_suspend(Coroutine::Handle h);
  FeedPicture await_resume();

 private:
  FeedFetch fetch_;
  std::optional<PictureDecoding> decoding_;
};

}  // namespace overhill
