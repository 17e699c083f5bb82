#include "common/qt/net/network_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTimer>

#include "common/qt/threads/thread_pool.h"
#include "platform/os/environment.h"
#include "sandbox/libraries/thread_limit/thread_limit.h"
#include "tests/support/staged_test.h"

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

using NetworkTrustTest = StagedTest;

// The stage's services answer HTTPS with a certificate of the root in [tls] ca_file. Its reading
// begins on a thread of its own, or, where that thread cannot start, in the first request's wait.
TEST_F(NetworkTrustTest, AnHttpsRequestTrustsTheExtraRootWhetherOrNotItsReadingGotAThread) {
  const QUrl address(QString::fromStdString(services.https() + "/pages/sandbox.css"));
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "no thread" : "a thread");
    play([&] {
      int count = 0;
      QCoreApplication application(count, nullptr);
      ASSERT_TRUE(qt::keepThreadPoolStarted());
      if (refused) gsk_sandbox_limitThreads(0);
      NetworkManager::startReadingTrust();
      const int refusals = gsk_sandbox_refusedThreads();
      gsk_sandbox_limitThreads(-1);
      EXPECT_EQ(refusals, refused ? 1 : 0);

      NetworkManager::prepareTrust();
      QNetworkReply* reply = nullptr;
      NetworkManager::whenTrusted(
          address, [&] { reply = NetworkManager::shared().get(QNetworkRequest(address)); });
      whileWaiting([] { QCoreApplication::processEvents(); });
      await("the answer", [&] { return reply && reply->isFinished(); });
      EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    });
  }
}

}  // namespace
}  // namespace gsk::test
