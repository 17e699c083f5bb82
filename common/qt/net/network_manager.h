#pragma once

#include <functional>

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

  /** Starts reading the trusted roots on a thread of the kit's own, which makes no object of Qt's,
   *  so that the first HTTPS request does not wait for them. Where that thread cannot start, they
   *  are read where first needed. Any thread; call it as the overlay starts. Later calls do
   *  nothing. */
  static void startReadingTrust();
  /** Has a thread of Qt's pool make Qt's certificates of them, once read. Plugin thread: the pool
   *  is an object of Qt's, which would take any other thread that made it for one of Qt's own.
   *  Later calls do nothing. */
  static void prepareTrust();
  /** Runs `then` once a request to this address would not wait for the trusted roots: at once, or
   *  later in a task of its own. Plugin thread. */
  static void whenTrusted(const QUrl& url, std::function<void()> then);

 protected:
  QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                               QIODevice* body) override;
};

}  // namespace gsk
