#pragma once
// An HTTP fetch as a wait inside a timed sequence:
//   HttpResult r = co_await HttpFetch(url);
// The fetch starts when awaited; the sequence resumes in the frame after it completes.
#include <memory>
#include <string>

#include "platform/engine/Coroutine.h"
#include "Http.h"

namespace overhill {

class HttpFetch {
 public:
  explicit HttpFetch(std::string url) : url_(std::move(url)) {}
  HttpFetch(const HttpFetch&) = delete;
  HttpFetch& operator=(const HttpFetch&) = delete;
  // A sequence stopped while waiting drops its fetch.
  ~HttpFetch();

  bool await_ready() const { return false; }
  void await_suspend(Coroutine::Handle h);
  HttpResult await_resume();

 private:
  struct State {
    bool done = false;
    HttpResult result;
  };
  std::string url_;
  std::shared_ptr<State> state_;
  Http::RequestId id_ = 0;
};

}  // namespace overhill
