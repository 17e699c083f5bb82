// Stands in for the publisher's notification library. Each subscription gets a UDP port and a
// thread, and tells the sandbox services of itself; they send it the pushes of its topic.

#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include <mutex>
#include <thread>

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/base/json.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "gsk/api.h"
#include "platform/os/descriptor.h"

namespace {

using namespace gsk;
using Callback = void (*)(const char* data);

/** What the set-up calls passed. It goes along with each subscription, for tests to see. The
 *  calls may come from several threads, as a subscription comes from one of its caller's own. */
struct SetUp {
  std::mutex mutex;
  Json values = Json::object();
};

SetUp& setUp() {
  static Immortal<SetUp> values;
  return *values;
}

void remember(const char* name, const char* value) {
  const std::lock_guard lock(setUp().mutex);
  setUp().values[name] = textOf(value);
}

Json setUpValues() {
  const std::lock_guard lock(setUp().mutex);
  return setUp().values;
}

std::optional<int> bindToAnyPort(const os::Descriptor& socket) {
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (::bind(socket.get(), generic, size) || ::getsockname(socket.get(), generic, &size)) return {};
  return ntohs(address.sin_port);
}

void deliverPushes(os::Descriptor socket, Callback callback) {
  for (char push[4096];;) {
    const ssize_t size = ::recv(socket.get(), push, sizeof push, 0);
    if (size >= 0) callback(std::string(push, size).c_str());
    if (size < 0 && errno != EINTR) return;
  }
}

bool subscribe(Json subscription, Callback callback) {
  os::Descriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  const auto port = bindToAnyPort(socket);
  const auto host = Settings::instance().host("notification");
  if (!port || !host || !callback) return false;

  subscription.update(setUpValues());
  subscription["port"] = *port;
  const auto reply = httplib::Client(*host).Post("/sandbox/notifications/subscribe",
                                                 compactJson(subscription), "application/json");
  if (!reply || reply->status != 200) return false;
  std::thread(deliverPushes, std::move(socket), callback).detach();
  return true;
}

}  // namespace

GSK_API int NotificationInit(const char* region) {
  remember("region", region);
  return 0;
}

GSK_API void NotificationSetEnvironment(const char* environment) {
  remember("environment", environment);
}

GSK_API bool NotificationSetUserDataPath(const char* path) {
  remember("path", path);
  return true;
}

GSK_API int NotificationSubscribe(const char* code, int, const char*, const char* topic,
                                  const char* parameters, Callback callback) {
  const Json subscription = {
      {"code", textOf(code)}, {"topic", textOf(topic)}, {"parameters", textOf(parameters)}};
  return guarded([&] { return subscribe(subscription, callback); }, false) ? 0 : -1;
}
