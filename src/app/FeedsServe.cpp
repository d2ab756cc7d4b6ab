#include "app/FeedsServe.h"

#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "kit/FeedAddress.h"

namespace overhill {
namespace {

std::string ContentType(const std::string& file) {
  const std::string ext = std::filesystem::path(file).extension().string();
  if (ext == ".xml") return "application/xml";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace

void FeedsServe::Mount(httplib::Server& server, const std::string& dir, LogLine log) {
  server.Get(R"(/.*)", [dir, log](const httplib::Request& req, httplib::Response& res) {
    // The same confinement as the game's bundled reads: nothing outside the feed folder.
    const auto file = FeedAddress::BundledFile(std::string(FeedAddress::kBundledScheme) + req.path, dir);
    std::ifstream in;
    if (file && std::filesystem::is_regular_file(*file)) in.open(*file, std::ios::binary);
    if (!in.is_open()) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
    } else {
      std::ostringstream body;
      body << in.rdbuf();
      res.status = 200;
      res.set_content(std::move(body).str(), ContentType(*file));
    }
    if (log)
      log(req.method + " " + req.path + " " + std::to_string(res.status) + " " +
          std::to_string(res.body.size()) + " bytes");
  });
}

int FeedsServe::Run(const FeedsServeOptions& options) {
  const std::string dir = options.dir.empty() ? AssetsDir() + "/feeds" : options.dir;
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "feeds serve: %s is not a folder\n", dir.c_str());
    return 1;
  }
  httplib::Server server;
  Mount(server, dir, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
    if (port < 0) {
      std::fprintf(stderr, "feeds serve: no port could be had on 127.0.0.1\n");
      return 1;
    }
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    std::fprintf(stderr, "feeds serve: port %d on 127.0.0.1 is taken or not allowed\n", port);
    return 1;
  }
  std::printf("serving %s on http://127.0.0.1:%d%s\n", dir.c_str(), port,
              std::string(FeedAddress::kFeedFolder).c_str());
  std::printf("point the game at it with a settings file holding "
              "{\"kit\": {\"configHost\": \"http://127.0.0.1:%d\"}}\n", port);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}

}  // namespace overhill
