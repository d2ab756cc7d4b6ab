#pragma once
// HTTP GET over curl's multi interface, polled once a frame on the main thread (the frame's
// animate step); every completion, failures included, is delivered from that poll and never
// inside Get. Only https and http are fetched, and plain http only from 127.0.0.1 or localhost
// (tests and local feeds); redirects (at most 5) are checked by the same rule, and one time
// limit covers the whole fetch, every hop included. Time limits and the body cap come from the
// "net" settings. A reset of the world aborts every transfer without
// calling back. Callers check Application::internetReachability() themselves.
#include <cstdint>
#include <functional>
#include <string>

namespace overhill {

struct HttpResult {
  bool ok = false;
  std::string error;   // empty when ok: "HTTP 404", "timed out", "body larger than ..." ...
  int status = 0;      // the HTTP status of the last response, 0 when none came
  std::string body;    // the decoded bytes (compressed bodies are inflated)
};

class Http {
 public:
  using Callback = std::function<void(const HttpResult&)>;
  using RequestId = std::uint64_t;

  // Starts a fetch; the callback runs from a later poll on the main thread.
  static RequestId Get(const std::string& url, Callback done);
  // Drops a fetch; its callback never runs.
  static void Cancel(RequestId id);
  // Drives the transfers and delivers the finished ones. The frame calls it; tests may too.
  static void Poll();
  // Fetches started and not yet delivered.
  static int pending();
  // Why a URL would be refused before any transfer, or empty when it may be fetched.
  static std::string RefusalReason(const std::string& url);

  // Aborts every transfer without calling back.
  static void ResetStatics();
};

}  // namespace overhill
