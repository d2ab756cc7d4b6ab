// FeedsServe::Mount lives with the server module's routes: it is the one part of the command
// that needs cpp-httplib, and only tests and benchmarks (which serve on their own servers)
// link it.
#include <httplib.h>

#include "app/FeedsServe.h"

namespace overhill {

void MountFeedsServer(httplib::Server& server, const FeedsServerHooks& hooks);

void FeedsServe::Mount(httplib::Server& server, const std::string& dir, LogLine log) {
  FeedsServerHooks hooks;
  hooks.answer = [dir](const std::string& path) { return FeedsServe::Answer(dir, path); };
  hooks.log = std::move(log);
  MountFeedsServer(server, hooks);
}

}  // namespace overhill
