#include "common/qt/net/network_manager.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QThreadPool>

#include "common/base/crypto.h"
#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "platform/os/environment.h"
#include "platform/os/files.h"
#include "platform/os/thread.h"

namespace gsk {
namespace {

using Ders = std::vector<std::string>;

/** The DER form of the trusted roots: the system's and the one in [tls] ca_file. Empty without
 *  an extra root, which leaves Qt to load the system's as it needs them. It makes no object of
 *  Qt's, which would take the thread that reads for one of its own. */
Ders readTrustedRoots() {
  const auto file = Settings::instance().caFile();
  if (!file) return {};
  const Ders extra = crypto::certificatesIn(os::readFile(*file).value_or(""));
  if (extra.empty()) {
    LOG_ERROR("no certificate in [tls] ca_file {}", *file);
    return {};
  }
  Ders roots = crypto::certificatesIn(os::readFile(crypto::systemRootsFile()).value_or(""));
  roots.insert(roots.end(), extra.begin(), extra.end());
  return roots;
}

/** Read once: on a thread of its own where one starts, else by the first to need them. */
class RootsReading {
 public:
  void run() {
    begun_ = true;
    std::call_once(done_, [this] { task_(); });
  }
  /** Waits for a reading that has begun. */
  void finish() {
    if (begun_) run();
  }
  const Ders& roots() {
    run();
    return roots_.get();
  }

 private:
  std::packaged_task<Ders()> task_{readTrustedRoots};
  std::shared_future<Ders> roots_ = task_.get_future().share();
  std::atomic<bool> begun_ = false;
  std::once_flag done_;
};

RootsReading& rootsReading() {
  static Immortal<RootsReading> reading;
  return *reading;
}

QList<QSslCertificate> makeCertificates() {
  return guarded(
      [] {
        QList<QSslCertificate> made;
        for (const std::string& der : rootsReading().roots()) {
          made += QSslCertificate::fromData(QByteArray::fromStdString(der), QSsl::Der);
        }
        return made;
      },
      {});
}

/** Qt's certificates of the roots, made on a thread of Qt's pool: they take some 70 ms, and the
 *  start's first HTTPS request comes as soon as the application runs. Plugin thread. */
class TrustedRoots {
 public:
  void start() {
    if (making_.valid() || made_) return;
    auto making = std::make_shared<std::packaged_task<QList<QSslCertificate>()>>(makeCertificates);
    making_ = making->get_future();
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->start([this, making, pool] {
      (*making)();
      // The pool belongs to the plugin thread.
      QMetaObject::invokeMethod(
          pool, [this] { release(); }, Qt::QueuedConnection);
    });
  }

  /** Waits for them where they are still being made. */
  const QList<QSslCertificate>& get() {
    start();
    if (!made_) made_ = making_.get();
    return *made_;
  }

  /** Runs `then` once they are made: at once, or later as a task of its own. */
  void whenMade(std::function<void()> then) {
    start();
    if (made_ && waiting_.empty()) return then();
    waiting_.push_back(std::move(then));
  }

 private:
  void release() {
    if (!made_) made_ = making_.get();
    for (const std::function<void()>& then : std::exchange(waiting_, {})) guarded(then);
  }

  std::future<QList<QSslCertificate>> making_;
  std::optional<QList<QSslCertificate>> made_;
  std::vector<std::function<void()>> waiting_;
};

TrustedRoots& trustedRoots() {
  static Immortal<TrustedRoots> roots;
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
  if (!*manager) {
    *manager = new NetworkManager(QCoreApplication::instance());
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, *manager, [] {
      for (QNetworkReply* reply : (*manager)->findChildren<QNetworkReply*>()) reply->abort();
    });
  }
  return static_cast<NetworkManager&>(**manager);
}

void NetworkManager::startReadingTrust() {
  static std::once_flag started;
  std::call_once(started, [] {
    // A game that ends at once would otherwise have OpenSSL free its tables under the reading.
    crypto::startLibrary();
    std::atexit([] { rootsReading().finish(); });
    const os::StartedThread reading =
        os::startDetachedThread("gsk roots", [] { guarded([] { rootsReading().run(); }); });
    if (!reading) LOG_WARN("the trusted roots are read where first needed: {}", reading.refusal);
  });
}

void NetworkManager::prepareTrust() {
  trustedRoots().start();
}

void NetworkManager::whenTrusted(const QUrl& url, std::function<void()> then) {
  if (url.scheme() != "https") return then();
  trustedRoots().whenMade(std::move(then));
}

QNetworkReply* NetworkManager::createRequest(Operation operation, const QNetworkRequest& request,
                                             QIODevice* body) {
  QNetworkRequest trusting = request;
  if (request.url().scheme() == "https") {
    const QList<QSslCertificate>& roots = trustedRoots().get();
    if (!roots.isEmpty()) {
      QSslConfiguration tls = request.sslConfiguration();
      tls.setCaCertificates(roots);
      trusting.setSslConfiguration(tls);
    }
  }
  return QNetworkAccessManager::createRequest(operation, trusting, body);
}

}  // namespace gsk
