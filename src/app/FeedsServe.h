#pragma once
// `overhill feeds serve`: a feed tree served on 127.0.0.1 over http under the paths the game
// asks for (/ads2018/allcomman.xml, /ads2018/Driving.xml, the pictures beside them), one log
// line per request. Only files inside the folder are served.
#include <functional>
#include <string>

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

  // Serves until the process is stopped; returns 1 when the port cannot be had.
  static int Run(const FeedsServeOptions& options);
  // The feed routes on a server (tests mount them on their own); log gets one line a request.
  static void Mount(httplib::Server& server, const std::string& dir, LogLine log);
};

}  // namespace overhill
