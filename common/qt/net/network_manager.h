#pragma once

#include <QNetworkAccessManager>

namespace gsk {

/** Qt's access manager, trusting the root in [tls] ca_file besides those of the system. */
class NetworkManager : public QNetworkAccessManager {
 public:
  using QNetworkAccessManager::QNetworkAccessManager;

  /** One that the library's short requests share. It goes with the application. Plugin thread. */
  static NetworkManager& shared();

 protected:
  QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                               QIODevice* body) override;
};

}  // namespace gsk
