#pragma once

#include <QNetworkAccessManager>

namespace gsk {

/** Qt's access manager, trusting the root in [tls] ca_file besides those of the system. */
class NetworkManager : public QNetworkAccessManager {
 public:
  /** It takes its proxies from the variables of the kept environment (see os::Environment), as
   *  Qt would from the live one. */
  explicit NetworkManager(QObject* parent = nullptr);

  /** One that the library's short requests share. It goes with the application. Plugin thread. */
  static NetworkManager& shared();

  /** Starts reading the trusted roots on a pool thread, so that the first HTTPS request does not
   *  wait for them on the plugin thread. Call it once the overlay is starting: the application's
   *  end waits for the pool. Plugin thread: the pool is an object of Qt's, which would take any
   *  other thread that made it for one of Qt's own. Later calls do nothing. */
  static void prepareTrust();

 protected:
  QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                               QIODevice* body) override;
};

}  // namespace gsk
