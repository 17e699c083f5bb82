#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <QNetworkRequest>

namespace gsk::glasswing {

/** One GET of a JSON service. Plugin thread. */
class QtServerRequests {
 public:
  explicit QtServerRequests(const QUrl& url,
                            std::chrono::milliseconds timeLimit = std::chrono::seconds(10));

  void SetRawHeader(const QByteArray& name, const QByteArray& value);

  /** `finished` gets the body once, later, or {"code":-1} for any failure. The request goes on
   *  without this object. */
  void GetAsync(std::function<void(const std::string& text)> finished) const;

 private:
  static void send(const QNetworkRequest& request, std::chrono::milliseconds timeLimit,
                   std::function<void(const std::string&)> finished);

  QNetworkRequest request_;
  const std::chrono::milliseconds timeLimit_;
};

}  // namespace gsk::glasswing
