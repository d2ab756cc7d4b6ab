#pragma once
// An HTTP server on 127.0.0.1 for tests, on a port the kernel picks. Add routes through
// server() before Start(); the server runs on its own thread and stops in the destructor.
#include <httplib.h>

#include <string>
#include <thread>

namespace overhill::test {

class LocalHttpServer {
 public:
  LocalHttpServer() = default;
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;
  ~LocalHttpServer();

  httplib::Server& server() { return server_; }
  // Binds and starts serving; returns once requests are accepted. False if no port was had.
  bool Start();
  void Stop();

  int port() const { return port_; }
  // "http://127.0.0.1:<port><path>"; path starts with '/'.
  std::string Url(const std::string& path) const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace overhill::test
