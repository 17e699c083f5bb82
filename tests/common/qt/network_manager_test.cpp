#include "common/qt/net/network_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTimer>

#include "platform/os/environment.h"

namespace gsk::test {
namespace {

constexpr int kProxied = 0;
constexpr int kDirect = 3;

/** Asks for a page of a host that does not exist, with the proxy variables that the kit kept
 *  and none in the live environment, and ends the process at once with how the request went (an
 *  ordinary exit would run the destructors under the network threads that Qt still runs). */
[[noreturn]] void requestThroughTheKeptEnvironment(const char* noProxy) {
  int count = 0;
  QCoreApplication application(count, nullptr);
  QTcpServer proxy;
  proxy.listen(QHostAddress::LocalHost);
  QObject::connect(&proxy, &QTcpServer::newConnection, [] { std::_Exit(kProxied); });
  ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy.serverPort())).c_str(), 1);
  ::setenv("no_proxy", noProxy, 1);
  os::Environment::keep();
  ::unsetenv("http_proxy");
  ::unsetenv("no_proxy");

  NetworkManager network;
  QNetworkReply* reply = network.get(QNetworkRequest(QUrl("http://kit.invalid/")));
  QObject::connect(reply, &QNetworkReply::finished, [] { std::_Exit(kDirect); });
  application.exec();
  std::_Exit(kDirect);
}

TEST(NetworkManagerTest, TakesItsProxyFromTheKeptEnvironment) {
  const std::pair<const char*, int> cases[] = {
      {"", kProxied},
      {"localhost, 127.0.0.1", kProxied},
      {"other.invalid", kProxied},
      {"kit.invalid", kDirect},
      {" .invalid", kDirect},
      {"*.invalid", kDirect},
      {"example.org,KIT.invalid.", kDirect},
  };
  for (const auto& [noProxy, outcome] : cases) {
    // Each in a process of its own, since the copy is kept for the rest of the process.
    EXPECT_EXIT(requestThroughTheKeptEnvironment(noProxy), ::testing::ExitedWithCode(outcome), "")
        << "no_proxy=" << noProxy;
  }
}

}  // namespace
}  // namespace gsk::test
