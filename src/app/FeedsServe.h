#pragma once
// `overhill feeds serve`: a feed tree served on 127.0.0.1 over http under the paths the game
// asks for (/ads2018/allcomman.xml, /ads2018/Driving.xml, the pictures beside them), one log
// line per request. Only files inside the folder are served. The http server itself is a
// module (app/feeds_server) that the command loads, so the game's start does not load it.
#include <functional>
#include <string>

#include "app/feeds_server/FeedsServer.h"

namespace httplib {
class Server;
}

namespace overhill {

struct FeedsServeOptions {
  int port = 8018;
  std::string dir;  // empty: the bundled assets/feeds
};

class FeedsServe {
 public:
  using LogLine = std::function<void(const std::string&)>;

  // Serves until the process is stopped; returns 1 when the port cannot be had or the server
  // module cannot be loaded.
  static int Run(const FeedsServeOptions& options);
  // The answer to a GET of path from the feed folder dir.
  static FeedsServerAnswer Answer(const std::string& dir, const std::string& path);
  // The routes on a server of the caller's (tests mount them on their own); log gets one line
  // a request. Defined beside the server module (overhill_feeds_server_routes), which links
  // cpp-httplib.
  static void Mount(httplib::Server& server, const std::string& dir, LogLine log);
};

}  // namespace overhill
