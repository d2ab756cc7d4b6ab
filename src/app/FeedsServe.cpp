/*
 * Answers feed paths from a folder and puts an http server, loaded at run time, in front of those
 * answers. Run settles the folder, gets the module's entry from LoadServer and passes it hooks
 * that answer a path, print a log line and announce the port. The call to the entry lasts as long
 * as the serving does, and its result decides the exit code. Answer needs no server: it works from
 * a folder and a path alone.
 */
#include "app/FeedsServe.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "kit/FeedAddress.h"

namespace overhill {
namespace {

// The comparison is exact, case included: a.png gives image/png, while a.PNG gets the general type
// at the end.
std::string ContentType(const std::string& file) {
  const std::string ext = std::filesystem::path(file).extension().string();
  if (ext == ".xml") return "application/xml";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

// The server module's entry, from the module beside this program; null with why set.
FeedsServerEntry LoadServer(std::string& why) {
  std::error_code ec;
  const auto self = std::filesystem::canonical("/proc/self/exe", ec);
  // When the program's own path cannot be read, the file name stands alone, and dlopen looks for a
  // name without a slash in the system's library paths.
  const std::string module = (ec ? std::filesystem::path() : self.parent_path()) / kFeedsServerModuleFile;
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears the error as it returns it, so it is called once and kept; it may also return
    // null, which a std::string must not be built from.
    const char* error = dlerror();
    why = error ? error : "cannot be loaded";
    return nullptr;
  }
  // The module stays loaded because the returned entry points into its code.
  auto entry = reinterpret_cast<FeedsServerEntry>(dlsym(handle, kFeedsServerEntryName));
  if (!entry) why = module + " has no " + kFeedsServerEntryName;
  return entry;
}

}  // namespace

FeedsServerAnswer FeedsServe::Answer(const std::string& dir, const std::string& path) {
  // The same confinement as the game's bundled reads: nothing outside the feed folder.
  const auto file = FeedAddress::BundledFile(std::string(FeedAddress::kBundledScheme) + path, dir);
  std::ifstream in;
  if (file && std::filesystem::is_regular_file(*file)) in.open(*file, std::ios::binary);
  FeedsServerAnswer a;
  // A refused path, a folder, a missing file and one that cannot be opened all leave the stream
  // closed and get the same 404.
  if (!in.is_open()) {
    a.status = 404;
    a.body = "not found\n";
    a.contentType = "text/plain";
    return a;
  }
  std::ostringstream body;
  body << in.rdbuf();
  a.status = 200;
  a.body = std::move(body).str();
  a.contentType = ContentType(*file);
  return a;
}

int FeedsServe::Run(const FeedsServeOptions& options) {
  const std::string dir = options.dir.empty() ? AssetsDir() + "/feeds" : options.dir;
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "feeds serve: %s is not a folder\n", dir.c_str());
    return 1;
  }
  std::string why;
  const FeedsServerEntry serve = LoadServer(why);
  if (!serve) {
    std::fprintf(stderr, "feeds serve: the http server module could not be loaded: %s\n", why.c_str());
    return 1;
  }
  FeedsServerHooks hooks;
  hooks.answer = [dir](const std::string& path) { return Answer(dir, path); };
  hooks.log = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Output to a pipe or file is buffered in blocks, so without the flush a request's line would
    // show up late.
    std::fflush(stdout);
  };
  // The port comes from the server, not from the options, where 0 names no particular port.
  hooks.listening = [dir](int port) {
    std::printf("serving %s on http://127.0.0.1:%d%s\n", dir.c_str(), port,
                std::string(FeedAddress::kFeedFolder).c_str());
    std::printf("point the game at it with a settings file holding "
                "{\"kit\": {\"configHost\": \"http://127.0.0.1:%d\"}}\n", port);
    std::fflush(stdout);
  };
  switch (static_cast<FeedsServerEnd>(serve(options.port, &hooks))) {
    case FeedsServerEnd::kStopped:
      return 0;
    case FeedsServerEnd::kNoPort:
      if (options.port == 0)
        std::fprintf(stderr, "feeds serve: no port could be had on 127.0.0.1\n");
      else
        std::fprintf(stderr, "feeds serve: port %d on 127.0.0.1 is taken or not allowed\n", options.port);
      return 1;
    // This end, like a value outside the enum, leaves the switch and returns 1 with no message
    // from here.
    case FeedsServerEnd::kListenFailed:
      break;
  }
  return 1;
}

}  // namespace overhill
