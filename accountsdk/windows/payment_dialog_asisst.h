#pragma once

#include <functional>
#include <string>

#include <QObject>

#include "common/qt/net/network_response.h"

namespace gsk::zksdk {

/** The start of a payment. No payment window exists in this release: once the payment's
 *  configuration has been asked for, the payment ends unpaid. Plugin thread. */
class PaymentDialogAsisst : public QObject {
  Q_OBJECT

 public:
  static PaymentDialogAsisst& instance();

  void startPayment(const std::string& productId, const std::string& requestData,
                    std::function<void(int)> callback);

 signals:
  void paymentStart();

 private:
  PaymentDialogAsisst();
  bool onQueryPaymentConfig(const NetworkResponse& response);

  std::string productId_;
  std::string requestData_;
  std::function<void(int)> callback_;
};

}  // namespace gsk::zksdk
