// The outside world in small: every service that the kit talks to, on loopback.
// It prints its addresses as one line of JSON and serves until its standard input closes.

#include <fmt/core.h>

#include <iostream>
#include <thread>

#include "platform/os/files.h"
#include "sandbox/services/certificate.h"
#include "sandbox/services/front_desk.h"
#include "sandbox/services/page_remote.h"

namespace {

using namespace gsk;
using namespace gsk::sandbox;

constexpr const char* kLoopback = "127.0.0.1";

/** A thread per connection: held requests and waiting pages must not use up a pool. */
class ThreadPerConnection final : public httplib::TaskQueue {
  void enqueue(std::function<void()> serve) override { std::thread(std::move(serve)).detach(); }
  void shutdown() override {}
};

std::string bindServer(httplib::Server& server, const char* scheme, const Handler& handler) {
  server.new_task_queue = [] { return new ThreadPerConnection; };
  server.set_tcp_nodelay(true);
  constexpr const char* kAnyPath = R"([\s\S]*)";
  server.Get(kAnyPath, handler).Post(kAnyPath, handler).Put(kAnyPath, handler);
  server.Delete(kAnyPath, handler).Options(kAnyPath, handler);

  // This also replaces the default options, under which two sandboxes could share one port.
  socket_t listener = -1;
  server.set_socket_options([&listener](socket_t socket) { listener = socket; });
  const int port = server.bind_to_any_port(kLoopback);
  ::listen(listener, SOMAXCONN);  // the library's backlog of 5 delays a burst by a second
  return fmt::format("{}://{}:{}", scheme, kLoopback, port);
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 3) {
    std::cerr << "usage: gsk_services PAGES-FOLDER CERTIFICATE-TO-WRITE\n";
    return 2;
  }
  pagesFolder() = arguments[1];
  const Certificate certificate;
  os::replaceFile(arguments[2], certificate.pem());

  Site site;
  FrontDesk desk(site);
  PageRemote remote;
  const Handler handler = [&](const Request& request, Response& response) {
    if (!remote.serve(request, response)) desk.serve(request, response);
  };

  httplib::Server plain;
  httplib::Server stranger;
  httplib::SSLServer secure(certificate.x509.get(), certificate.key.get());
  addresses() = {.http = bindServer(plain, "http", handler),
                 .https = bindServer(secure, "https", handler),
                 .stranger = bindServer(stranger, "http", handler)};
  Service::addAllTo(site);
  for (httplib::Server* server : {&plain, &stranger, static_cast<httplib::Server*>(&secure)}) {
    std::thread([server] { server->listen_after_bind(); }).detach();
  }

  const Addresses& at = addresses();
  std::cout << Json{{"http", at.http}, {"https", at.https}, {"stranger", at.stranger}}
            << std::endl;  // NOLINT(performance-avoid-endl): the parent waits on this line
  std::cin.ignore(std::numeric_limits<std::streamsize>::max());
  std::_Exit(0);
}
