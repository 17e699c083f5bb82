#include "common/qt/net/network_manager.h"

#include <future>
#include <memory>

#include <QCoreApplication>
#include <QPointer>
#include <QSslConfiguration>
#include <QThreadPool>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/settings.h"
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

}  // namespace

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
