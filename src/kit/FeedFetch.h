#pragma once
// A fetch of a feed or a picture as a wait inside a timed sequence:
//   HttpResult r = co_await FeedFetch(address);
// Bundled addresses (see FeedAddress) read the file from assets/feeds and resume at the
// frame's next sequence step (never inside the step that asked, as a fetch); every other
// address goes through the platform's HTTP fetch, with its rules on schemes and hosts.
#include <optional>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/net/Http.h"
#include "platform/net/HttpFetch.h"

namespace overhill {

class FeedFetch {
 public:
  explicit FeedFetch(std::string address);
  FeedFetch(const FeedFetch&) = delete;
  FeedFetch& operator=(const FeedFetch&) = delete;

  bool await_ready() const { return false; }
  void await_suspend(Coroutine::Handle h);
  HttpResult await_resume();

  // The bundled read on its own (no wait); the feed check reads files through it.
  static HttpResult ReadBundled(const std::string& address);
  // A bundled read's answer, read when the wait began and handed over at the next sequence step; null
  // for a fetch, whose answer comes later.
  const HttpResult* bundledAnswer() const { return http_ ? nullptr : &bundled_; }

 private:
  std::string address_;
  std::optional<HttpFetch> http_;
  HttpResult bundled_;
};

}  // namespace overhill
