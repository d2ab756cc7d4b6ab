#include "FeedsServer.h"

#include <httplib.h>

namespace overhill {

// The routes of a feeds server on an httplib server: every GET goes to hooks.answer.
void MountFeedsServer(httplib::Server& server, const FeedsServerHooks& hooks) {
  server.Get(R"(/.*)", [hooks](const httplib::Request& req, httplib::Response& res) {
    FeedsServerAnswer a = hooks.answer ? hooks.answer(req.path) : FeedsServerAnswer{};
    res.status = a.status;
    res.set_content(std::move(a.body), a.contentType);
    if (hooks.log)
      hooks.log(req.method + " " + req.path + " " + std::to_string(res.status) + " " +
                std::to_string(res.body.size()) + " bytes");
  });
}

}  // namespace overhill

extern "C" __attribute__((visibility("default"))) int overhill_feeds_server_run(
    int port, const overhill::FeedsServerHooks* hooks) {
  using overhill::FeedsServerEnd;
  httplib::Server server;
  // Address reuse only: httplib's default also sets SO_REUSEPORT, with which a second server
  // on a port already served binds as well and the kernel splits the requests between the two.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<void*>(&yes), sizeof(yes));
  });
  overhill::MountFeedsServer(server, *hooks);
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
    if (port < 0) return static_cast<int>(FeedsServerEnd::kNoPort);
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    return static_cast<int>(FeedsServerEnd::kNoPort);
  }
  if (hooks->listening) hooks->listening(port);
  return static_cast<int>(server.listen_after_bind() ? FeedsServerEnd::kStopped
                                                      : FeedsServerEnd::kListenFailed);
}
