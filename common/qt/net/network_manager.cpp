#include "common/qt/net/network_manager.h"

#include <future>
#include <memory>

#include <QCoreApplication>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QSslConfiguration>
#include <QThreadPool>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "platform/os/environment.h"
#include "platform/os/files.h"

namespace gsk {
namespace {

/** Empty without an extra root, which leaves Qt to load the system's as it needs them. */
QList<QSslCertificate> readTrustedRoots() {
  const auto file = Settings::instance().caFile();
  if (!file) return {};
  const auto extra =
      QSslCertificate::fromData(QByteArray::fromStdString(os::readFile(*file).value_or("")));
  if (extra.isEmpty()) {
    LOG_ERROR("no certificate in [tls] ca_file {}", *file);
    return {};
  }
  return QSslConfiguration::systemCaCertificates() + extra;
}

using Roots = std::shared_future<QList<QSslCertificate>>;

// Parsing the system's roots takes some 150 ms.
Roots startReading(bool beside) {
  auto reading = std::make_shared<std::packaged_task<QList<QSslCertificate>()>>(readTrustedRoots);
  Roots roots = reading->get_future().share();
  if (beside) {
    QThreadPool::globalInstance()->start([reading] { (*reading)(); });
  } else {
    (*reading)();
  }
  return roots;
}

/** Read by whichever asks first, beside it or in its own time. */
const Roots& trustedRoots(bool beside) {
  static const Immortal<Roots> roots(startReading(beside));
  return *roots;
}

QByteArray variable(const char* name) {
  return QByteArray::fromStdString(os::environmentValue(name).value_or("")).trimmed();
}

/** Whether "no_proxy" names the host or a domain it is in. */
bool bypassesProxy(const QString& host) {
  const QString dotted = (host.startsWith('.') ? "" : ".") + host + (host.endsWith('.') ? "" : ".");
  for (QByteArray token : variable("no_proxy").split(',')) {
    token = token.trimmed();
    if (token.isEmpty()) continue;
    if (token.startsWith('*')) token.remove(0, 1);
    if (!token.startsWith('.')) token.prepend('.');
    if (!token.endsWith('.')) token.append('.');
    if (dotted.endsWith(QString::fromUtf8(token), Qt::CaseInsensitive)) return true;
  }
  return false;
}

/** Qt's reading of the proxy variables, from the kept copy: Qt reads the live environment, and a
 *  request is made on a thread of the kit's own. */
class KeptEnvironmentProxies : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    if (bypassesProxy(query.peerHostName())) return {QNetworkProxy::NoProxy};
    const QString protocol = query.protocolTag();
    QByteArray address = protocol == "http" || protocol == "https" || protocol == "ftp"
                             ? variable((protocol + "_proxy").toLatin1().constData())
                             : variable("all_proxy");
    if (address.isEmpty()) address = variable("http_proxy");
    if (address.isEmpty()) return {QNetworkProxy::NoProxy};

    const QUrl url(QString::fromLocal8Bit(address));
    const QString scheme = url.scheme();
    if (scheme == "socks5" || scheme == "socks5h") {
      QNetworkProxy proxy(QNetworkProxy::Socks5Proxy, url.host(), url.port(1080), url.userName(),
                          url.password());
      if (scheme == "socks5h") proxy.setCapabilities(QNetworkProxy::HostNameLookupCapability);
      return {proxy};
    }
    const bool streamsOut = query.queryType() != QNetworkProxyQuery::UdpSocket &&
                            query.queryType() != QNetworkProxyQuery::TcpServer;
    if ((scheme.isEmpty() || scheme == "http") && streamsOut) {
      return {QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), url.port(8080), url.userName(),
                            url.password())};
    }
    return {QNetworkProxy::NoProxy};
  }
};

}  // namespace

NetworkManager::NetworkManager(QObject* parent) : QNetworkAccessManager(parent) {
  setProxyFactory(new KeptEnvironmentProxies);
}

NetworkManager& NetworkManager::shared() {
  static Immortal<QPointer<QNetworkAccessManager>> manager;
  if (!*manager) *manager = new NetworkManager(QCoreApplication::instance());
  return static_cast<NetworkManager&>(**manager);
}

void NetworkManager::prepareTrust() {
  trustedRoots(true);
}

QNetworkReply* NetworkManager::createRequest(Operation operation, const QNetworkRequest& request,
                                             QIODevice* body) {
  QNetworkRequest trusting = request;
  if (request.url().scheme() == "https") {
    const QList<QSslCertificate>& roots = trustedRoots(false).get();
    if (!roots.isEmpty()) {
      QSslConfiguration tls = request.sslConfiguration();
      tls.setCaCertificates(roots);
      trusting.setSslConfiguration(tls);
    }
  }
  return QNetworkAccessManager::createRequest(operation, trusting, body);
}

}  // namespace gsk
