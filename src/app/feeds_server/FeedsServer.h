#pragma once
// The http server behind `overhill feeds serve`, built as a module of its own that the command
// loads: cpp-httplib is built here with OpenSSL, and loading it (with libssl and libcrypto,
// whose start-up reads the OpenSSL configuration) cost the game's every start several
// milliseconds for a command a tester runs now and then. The module knows nothing of the
// game: the program answers each request through the hooks.
#include <functional>
#include <string>

namespace overhill {

struct FeedsServerAnswer {
  int status = 404;
  std::string body;
  std::string contentType = "text/plain";
};

struct FeedsServerHooks {
  // The answer to one GET of path.
  std::function<FeedsServerAnswer(const std::string& path)> answer;
  // Called once the port is bound, before the first request is taken.
  std::function<void(int port)> listening;
  // One line per request served.
  std::function<void(const std::string& line)> log;
};

// What the module's entry returns.
enum class FeedsServerEnd { kStopped = 0, kNoPort = 1, kListenFailed = 2 };

// The module's one entry: serves on 127.0.0.1 at port (0: one the system picks) until stopped.
using FeedsServerEntry = int (*)(int port, const FeedsServerHooks* hooks);
constexpr const char* kFeedsServerEntryName = "overhill_feeds_server_run";
constexpr const char* kFeedsServerModuleFile = "liboverhill_feeds_server.so";

}  // namespace overhill
