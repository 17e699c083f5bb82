#include "common/qt/net/network_manager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSslConfiguration>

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

}  // namespace

NetworkManager& NetworkManager::shared() {
  static Immortal<QPointer<QNetworkAccessManager>> manager;
  if (!*manager) *manager = new NetworkManager(QCoreApplication::instance());
  return static_cast<NetworkManager&>(**manager);
}

QNetworkReply* NetworkManager::createRequest(Operation operation, const QNetworkRequest& request,
                                             QIODevice* body) {
  QNetworkRequest trusting = request;
  if (request.url().scheme() == "https") {
    static const Immortal<QList<QSslCertificate>> roots(readTrustedRoots());
    if (!roots->isEmpty()) {
      QSslConfiguration tls = request.sslConfiguration();
      tls.setCaCertificates(*roots);
      trusting.setSslConfiguration(tls);
    }
  }
  return QNetworkAccessManager::createRequest(operation, trusting, body);
}

}  // namespace gsk
